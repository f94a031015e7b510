#include "ShellTestSupport.h"

#include <QDir>

#include <cmath>
#include <fstream>

#include "AppTestSupport.h"
#include "engine/SpriteDraw.h"
#include "sound/WaveFile.h"

namespace jigsaw::test {

namespace {

// The answer is moved out before pop_front destroys its place in the queue. An empty queue gives
// `otherwise`, so a test queues only the answers that differ from it.
template <typename T>
T Take(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

// An entry without a name is a Cancel that uses up its place in the queue, so a test can cancel
// the first dialog and name a file in the second.
std::optional<QString> TakeName(std::deque<std::optional<QString>>& queue) {
    if (queue.empty()) return std::nullopt;
    const QString name = queue.front().value_or(QString());
    const bool given = queue.front().has_value();
    queue.pop_front();
    if (!given) return std::nullopt;
    return name;
}

const QColor kColors[] = {QColor(200, 60, 60), QColor(60, 160, 60), QColor(60, 90, 200),
                          QColor(200, 180, 40), QColor(150, 60, 160)};

}  // namespace

bool TScriptedDialogs::Confirm(const QString& text) {
    Write("Confirm|" + text);
    if (OnConfirm) OnConfirm();
    return Take(Confirms, false);
}

bool TScriptedDialogs::AskInformation(const QString& text) {
    Write("Information|" + text);
    return Take(Informations, false);
}

std::optional<QString> TScriptedDialogs::OpenFileName(const QString& title, const QString&) {
    Write("Open|" + title);
    return TakeName(OpenNames);
}

std::optional<QString> TScriptedDialogs::SaveFileName(const QString& title, const QString& filter,
                                                      const QString& defaultSuffix) {
    Write("Save|" + title);
    SaveFilter = filter;
    SaveSuffix = defaultSuffix;
    return TakeName(SaveNames);
}

int TScriptedDialogs::ChooseBitmap(const TJigsawProject2&) {
    Write("Choose");
    return Take(Choices, 0);
}

std::optional<int32_t> TScriptedDialogs::SelectSkin(const TJigsawProject2&, int32_t selection) {
    Write(QString("SelectSkin|%1").arg(selection));
    // The entries are optional themselves, so a queued Cancel and an empty queue give the caller
    // the same result.
    return Take(SkinChoices, std::optional<int32_t>());
}

void TScriptedDialogs::ShowAbout(const TJigsawProject2*, const TAboutPlacement&) {
    Write("About");
}

void TScriptedDialogs::ShowWinResult(const TWinResultText& result) {
    Write("Win|" + result.Text);
    LastWin = result;
}

void TScriptedDialogs::ShowLoseResult(const QString& caption, const QString& text,
                                      const QString& time) {
    Write("Lose|" + caption + "|" + text + "|" + time);
}

int TScriptedDialogs::PlayAgain() {
    Write("PlayAgain");
    // Runs before the answer is taken, so the hook can still queue the answer to this very
    // question.
    if (OnPlayAgain) OnPlayAgain();
    return Take(PlayAgains, 2);
}

int TScriptedDialogs::NextBitmap() {
    Write("NextBitmap");
    return Take(NextBitmaps, 2);
}

QString TScriptedDialogs::EnterName() {
    Write("EnterName");
    return Take(Names, QString());
}

void TScriptedDialogs::ShowHallOfFame(const QString& heading,
                                      const std::vector<THighScoreData>& table) {
    Write("HallOfFame|" + heading);
    LastHallOfFame = table;
}

bool TScriptedDialogs::Asked(const QString& prefix) const {
    return Count(prefix) > 0;
}

int TScriptedDialogs::Count(const QString& prefix) const {
    int n = 0;
    for (const QString& line : Log)
        if (line.startsWith(prefix)) ++n;
    return n;
}

std::vector<uint8_t> Picture(QColor color, QSize size) {
    return SolidJpeg(size, color);
}

std::vector<uint8_t> Wave(int16_t level, double seconds) {
    // One channel at the output's own rate, with the count cut to whole samples. Every sample has
    // the same value, so the root mean square of the wave is simply the size of `level`.
    const std::vector<int16_t> samples(size_t(seconds * kOutputRate), level);
    return WriteWaveFile(kOutputRate, 1, samples);
}

void AddPictures(TJigsawProject2& project, int count, uint32_t first) {
    for (int i = 0; i < count; ++i) {
        TBMPData picture;
        picture.ID = first + uint32_t(i);
        picture.Name = "Picture " + std::to_string(first + uint32_t(i));
        // There are five colours, so a sixth picture looks like the first again, though its ID
        // differs.
        picture.Data = Picture(kColors[size_t(i) % std::size(kColors)]);
        project.Pictures.push_back(std::move(picture));
    }
}

void AddBackground(TJigsawProject2& project, uint32_t id) {
    TBMPData background;
    background.ID = id;
    background.Name = "Board";
    background.Data = Picture(QColor(30, 90, 50), {64, 64});
    project.Pictures.push_back(std::move(background));
}

void AddEventSound(TJigsawProject2& project, int event, uint32_t id, int16_t level) {
    TWaveData wave;
    wave.ID = id;
    wave.Name = "Sound " + std::to_string(id);
    wave.Data = Wave(level);
    project.Waves.push_back(std::move(wave));
    project.SoundFormats.Add(id, kSoundCodeWAV);
    while (project.SoundEvents.size() <= size_t(event)) project.SoundEvents.emplace_back();
    // The list is indexed by event and grown as far as needed: event 3 on an empty list adds four
    // entries, and the first three stay as constructed. Binding an event again replaces its sound,
    // while the earlier wave stays in the project.
    project.SoundEvents[size_t(event)].Event = uint32_t(event);
    project.SoundEvents[size_t(event)].Sounds = {id};
}

std::vector<uint8_t> Bytes(TJigsawProject2& project) {
    TMemoryStream stream;
    project.PrepareForSave();
    project.SaveToStream(stream);
    return std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().end());
}

std::unique_ptr<TJigsawProject2> NewProject(const std::string& title) {
    auto project = std::make_unique<TJigsawProject2>();
    project->Title = title;
    project->Menus.clear();
    return project;
}

void TShellTest::SetUp() {
    ASSERT_TRUE(Dir.isValid());
    OldDirectory = QDir::currentPath();
    QDir::setCurrent(Dir.path());
    Player = WriteFile("player", {'p', 'l', 'a', 'y', 'e', 'r', 0, 0, 0, 0, 0, 0});
    Application() = TApplicationValues();
}

void TShellTest::TearDown() {
    // The window goes first, then the events it left behind are run while the fixture still
    // exists. The directory is changed back last, before Dir removes the folder.
    Window.reset();
    ProcessEvents();
    QDir::setCurrent(OldDirectory);
}

std::string TShellTest::PathOf(const std::string& name) const {
    return (Dir.path() + "/" + QString::fromStdString(name)).toStdString();
}

std::string TShellTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

TfrmMain& TShellTest::Start(std::vector<std::string> arguments, std::string application) {
    TShellContext context;
    context.ApplicationPath = application.empty() ? Player : application;
    context.Arguments = std::move(arguments);
    context.Dialogs = &Dialogs;
    context.AudioOutput = Output;
    context.Timers = &Clock;
    context.Idle = &Idle;
    context.ProgressWindowDelay = ProgressWindowDelay;
    Window = std::make_unique<TfrmMain>(std::move(context));
    return *Window;
}

TfrmMain& TShellTest::Play(TJigsawProject2& project) {
    return Start({WriteFile("game.prj", Bytes(project))});
}

void TShellTest::Tick(int seconds) {
    for (int i = 0; i < seconds; ++i) Clock.Fire(1000);
}

void TShellTest::SolveAsThePlayer() {
    ASSERT_NE(Window->PlayField(), nullptr);
    // Put at the front, because answers already queued are meant for questions that come after
    // this one.
    Dialogs.Confirms.push_front(true);  // "Solve all pieces?"
    Field().AutoSolve();
    RunSolveAnimation();
}

void TShellTest::RunSolveAnimation() {
    for (int i = 0; i < 200000; ++i)
        if (!Clock.Fire(20) && !Clock.Fire(10)) return;
    ADD_FAILURE() << "the solve animation does not end";
}

double TShellTest::Loudness() {
    const size_t frames = 4096;
    std::vector<int16_t> samples(frames * kOutputChannels);
    Output->Render(samples.data(), frames);
    // Summed as double, because the squares of thousands of samples would overflow an int. The
    // result is the root mean square: a steady 1000 on every channel gives 1000, silence 0.
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

}  // namespace jigsaw::test
