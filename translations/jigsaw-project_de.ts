<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Tool</name>
    <message>
        <location filename="../tools/jigsaw-project/Main.cpp" line="+24"/>
        <source>usage: jigsaw-project COMMAND [ARGS]
       jigsaw-project help COMMAND | --help | --version

The puzzle maker&apos;s tool: make a project from pictures (new), look inside one
(inspect), take one apart into a manifest and files and put it back together
(unpack, pack), append one to the player (embed). Results are printed as JSON on
stdout; a failure prints its message alone on stderr and exits with 1, a mistake in
the command line exits with 2. No command writes over a file it reads, and every
output is written beside the old file and renamed over it once complete, so a
failed write leaves the old file as it was.

commands:
</source>
        <translation>Aufruf: jigsaw-project COMMAND [ARGS]
        jigsaw-project help COMMAND | --help | --version

Das Werkzeug für Puzzle-Macher: ein Projekt aus Bildern machen (new), hineinschauen
(inspect), es in ein Manifest und Dateien zerlegen und wieder zusammensetzen
(unpack, pack), es an den Player anhängen (embed). Ergebnisse erscheinen als JSON auf
stdout; ein Fehlschlag schreibt allein seine Meldung auf stderr und endet mit 1, ein
Fehler in der Befehlszeile endet mit 2. Kein Befehl überschreibt eine Datei, die er liest,
und jede Ausgabe wird neben die alte Datei geschrieben und erst vollständig über sie
umbenannt, so dass ein missglücktes Schreiben die alte Datei lässt, wie sie war.

Befehle:
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/ToolMessageForms.cpp" line="+10"/>
        <source>unknown command: %1</source>
        <translation>unbekannter Befehl: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>usage: jigsaw-project %1</source>
        <translation>Aufruf: jigsaw-project %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 must be a number</source>
        <translation>%1 muss eine Zahl sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 must be an integer</source>
        <translation>%1 muss eine ganze Zahl sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is required</source>
        <translation>%1 ist erforderlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is out of range</source>
        <translation>%1 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--pieces needs 2 &lt;= MIN &lt;= MAX &lt;= %1</source>
        <translation>--pieces braucht 2 &lt;= MIN &lt;= MAX &lt;= %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PICTURE is required</source>
        <translation>PICTURE ist erforderlich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--turn must be 0, 1, 2 or 3</source>
        <translation>--turn muss 0, 1, 2 oder 3 sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the picture must be at least 1 x 1 pixels</source>
        <translation>das Bild muss mindestens 1 x 1 Pixel groß sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>give either --scale or --range</source>
        <translation>entweder --scale oder --range angeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--scale must be greater than 0 and at most 1000</source>
        <translation>--scale muss größer als 0 und höchstens 1000 sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--range needs MIN and MAX</source>
        <translation>--range braucht MIN und MAX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>embed takes a player, a project and -o OUT</source>
        <translation>embed nimmt einen Player, ein Projekt und -o OUT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>extract takes a file and -o OUT</source>
        <translation>extract nimmt eine Datei und -o OUT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>inspect takes one file</source>
        <translation>inspect nimmt eine Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>give one FILE</source>
        <translation>genau eine Datei angeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>scores takes one file</source>
        <translation>scores nimmt eine Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unpack takes a file and a folder</source>
        <translation>unpack nimmt eine Datei und einen Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pack takes a manifest and -o OUT</source>
        <translation>pack nimmt ein Manifest und -o OUT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--difficulty must be easy, normal or hard</source>
        <translation>--difficulty muss easy, normal oder hard sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--pieces must be MIN-MAX, e.g. 100-200</source>
        <translation>--pieces muss MIN-MAX sein, z. B. 100-200</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--sound EVENT must be click, turn, snap, win, lose or quit</source>
        <translation>bei --sound muss EVENT click, turn, snap, win, lose oder quit sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--name follows the picture it names</source>
        <translation>--name folgt dem Bild, das es benennt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--background-style must be top-left, centred, tiled or stretched</source>
        <translation>--background-style muss top-left, centred, tiled oder stretched sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--sound takes EVENT=FILE</source>
        <translation>--sound nimmt EVENT=FILE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--time-trial takes 1 to 359999 seconds</source>
        <translation>--time-trial nimmt 1 bis 359999 Sekunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--order must be choose, sequence or random</source>
        <translation>--order muss choose, sequence oder random sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>give at least one PICTURE</source>
        <translation>mindestens ein PICTURE angeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>at most 65535 pictures</source>
        <translation>höchstens 65535 Bilder</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 holds files already; give --force to write over the ones unpack writes, or choose an empty or new folder</source>
        <translation>%1 enthält schon Dateien; --force überschreibt die, die unpack schreibt, sonst einen leeren oder neuen Ordner wählen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the output is one of the inputs; it is not written over, choose another output</source>
        <translation>%1: die Ausgabe ist eine der Eingaben; sie wird nicht überschrieben, bitte eine andere Ausgabe wählen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the output is the input %2; it is not written over, choose another output</source>
        <translation>%1: die Ausgabe ist die Eingabe %2; sie wird nicht überschrieben, bitte eine andere Ausgabe wählen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: not a WAV, MIDI, MP3 or WMA file</source>
        <translation>%1: keine WAV-, MIDI-, MP3- oder WMA-Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--embed: no player (jigsaw) beside this tool; give --player PATH</source>
        <translation>--embed: kein Player (jigsaw) neben diesem Werkzeug; bitte --player PATH angeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 holds no embedded project</source>
        <translation>%1 enthält kein angehängtes Projekt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: not a program; the player (jigsaw) is an ELF executable</source>
        <translation>%1: kein Programm; der Player (jigsaw) ist eine ausführbare ELF-Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: not a picture in a format this tool reads (JPEG, PNG, BMP, GIF, WebP, TIFF)</source>
        <translation>%1: kein Bild in einem Format, das dieses Werkzeug liest (JPEG, PNG, BMP, GIF, WebP, TIFF)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the picture is %2 x %3 pixels, more than any picture can have</source>
        <translation>%1: das Bild hat %2 x %3 Pixel, mehr als ein Bild haben kann</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is no hall-of-fame file: it does not begin with &quot;HGSC&quot;</source>
        <translation>sie ist keine Bestenlisten-Datei: sie beginnt nicht mit &quot;HGSC&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The hall of fame %1 cannot be read (%2).</source>
        <translation>Die Bestenliste %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: an MP3 file the player cannot play: %2</source>
        <translation>%1: eine MP3-Datei, die der Player nicht spielen kann: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: a WMA file the player cannot play: %2</source>
        <translation>%1: eine WMA-Datei, die der Player nicht spielen kann: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: a MIDI file the player cannot play: %2</source>
        <translation>%1: eine MIDI-Datei, die der Player nicht spielen kann: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: a wave file the player cannot play (%2): %3; the tool converts 24- and 32-bit PCM and floating-point sound to 16-bit PCM, mono or stereo, at 4000 to 192000 Hz</source>
        <translation>%1: eine Wave-Datei, die der Player nicht spielen kann (%2): %3; das Werkzeug wandelt 24- und 32-Bit-PCM und Gleitkomma-Ton in 16-Bit-PCM um, mono oder stereo, mit 4000 bis 192000 Hz</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: a wave file the player cannot play: %2; the tool converts 24- and 32-bit PCM and floating-point sound to 16-bit PCM, mono or stereo, at 4000 to 192000 Hz</source>
        <translation>%1: eine Wave-Datei, die der Player nicht spielen kann: %2; das Werkzeug wandelt 24- und 32-Bit-PCM und Gleitkomma-Ton in 16-Bit-PCM um, mono oder stereo, mit 4000 bis 192000 Hz</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot open file %1</source>
        <translation>Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot create file %1</source>
        <translation>Datei kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot write file %1</source>
        <translation>Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stream read error</source>
        <translation>Lesefehler im Datenstrom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Text cannot be stored in the Windows-1252 code page: %1</source>
        <translation>Text kann nicht in der Codepage Windows-1252 gespeichert werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in section %1 (%2) at offset %3 of the stream</source>
        <translation>in Abschnitt %1 (%2) bei Versatz %3 des Datenstroms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in section %1 (%2) at offset %3 of the inflated body</source>
        <translation>in Abschnitt %1 (%2) bei Versatz %3 des entpackten Inhalts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in picture %1 &quot;%2&quot;</source>
        <translation>in Bild %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invalid data.</source>
        <translation>Ungültige Daten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error reading header.</source>
        <translation>Fehler beim Lesen des Kopfes.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown picture format</source>
        <translation>Unbekanntes Bildformat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cannot open %1</source>
        <translation>kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bitmap error: %1</source>
        <translation>Bildfehler: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JPEG error: %1</source>
        <translation>JPEG-Fehler: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PNG error: %1</source>
        <translation>PNG-Fehler: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GIF error: %1</source>
        <translation>GIF-Fehler: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a bitmap file</source>
        <translation>keine Bitmap-Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>file is truncated</source>
        <translation>die Datei ist abgeschnitten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pixel data is truncated</source>
        <translation>die Bilddaten sind abgeschnitten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Picture too large: %1 x %2</source>
        <translation>Bild zu groß: %1 x %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>picture too large: %1 x %2</source>
        <translation>Bild zu groß: %1 x %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The wave file&apos;s format is damaged</source>
        <translation>Das Format der Wave-Datei ist beschädigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unsupported wave format: only 8 and 16 bit PCM can be played</source>
        <translation>Nicht unterstütztes Wave-Format: nur PCM mit 8 und 16 Bit kann gespielt werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unsupported wave format: only mono and stereo can be played</source>
        <translation>Nicht unterstütztes Wave-Format: nur Mono und Stereo können gespielt werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unsupported wave format: the sample rate is out of range</source>
        <translation>Nicht unterstütztes Wave-Format: die Abtastrate liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The wave file has no format chunk</source>
        <translation>Die Wave-Datei hat keinen Formatblock</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The wave file has no sound data</source>
        <translation>Die Wave-Datei hat keine Tondaten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The MIDI file is damaged</source>
        <translation>Die MIDI-Datei ist beschädigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The MP3 data holds no MPEG audio</source>
        <translation>Die MP3-Daten enthalten keinen MPEG-Ton</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The WMA file cannot be played</source>
        <translation>Die WMA-Datei kann nicht abgespielt werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>at offset %1 of the file: no saved game (the magic number %2 is missing)</source>
        <translation>bei Versatz %1 der Datei: kein gespeichertes Spiel (die Kennzahl %2 fehlt)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>at offset %1 of the file: version %2; saved games are of versions 1 to 4</source>
        <translation>bei Versatz %1 der Datei: Version %2; gespeicherte Spiele haben die Versionen 1 bis 4</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>at offset %1 of the file: a grid of %2 x %3 pieces</source>
        <translation>bei Versatz %1 der Datei: ein Raster von %2 x %3 Teilen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>at offset %1 of the file: the %2 x %3 grid&apos;s %4 piece records take %5 bytes, and the file holds %6 more</source>
        <translation>bei Versatz %1 der Datei: die %4 Teiledatensätze des Rasters %2 x %3 brauchen %5 Bytes, und die Datei enthält nur noch %6</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>in the header at offset %1 of the file: the file ends there</source>
        <translation>im Kopf bei Versatz %1 der Datei: dort endet die Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in the picture after the pieces at offset %1 of the file: the file ends there</source>
        <translation>im Bild nach den Teilen bei Versatz %1 der Datei: dort endet die Datei</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>in the header at offset %1 of the file: %2</source>
        <translation>im Kopf bei Versatz %1 der Datei: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in the picture after the pieces at offset %1 of the file: %2</source>
        <translation>im Bild nach den Teilen bei Versatz %1 der Datei: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: unknown key (did you mean %2?)</source>
        <translation>%1: unbekannter Schlüssel (vielleicht %2?)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: unknown key</source>
        <translation>%1: unbekannter Schlüssel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must be true or false</source>
        <translation>%1: muss true oder false sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must be a string</source>
        <translation>%1: muss eine Zeichenkette sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must be an array of identifiers</source>
        <translation>%1: muss ein Array von Kennungen sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must hold identifiers from 0 to 4294967295</source>
        <translation>%1: muss Kennungen von 0 bis 4294967295 enthalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must name a file</source>
        <translation>%1: muss eine Datei nennen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must be an integer</source>
        <translation>%1: muss eine ganze Zahl sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must lie between %2 and %3</source>
        <translation>%1: muss zwischen %2 und %3 liegen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: must be an object</source>
        <translation>%1: muss ein Objekt sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: no banner has the identifier %2</source>
        <translation>%1: kein Banner hat die Kennung %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Menus: menus may be nested at most 64 levels deep</source>
        <translation>Menus: Menüs dürfen höchstens 64 Ebenen tief verschachtelt sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 must be true or false</source>
        <translation>%1 muss true oder false sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 must be a string</source>
        <translation>%1 muss eine Zeichenkette sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 must be an array</source>
        <translation>%1 muss ein Array sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 must be an object</source>
        <translation>%1 muss ein Objekt sein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JSON error at line %1, column %2: %3</source>
        <translation>JSON-Fehler in Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JSON error: %1 is given twice</source>
        <translation>JSON-Fehler: %1 ist doppelt angegeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JSON error: %1 is nested too deeply</source>
        <translation>JSON-Fehler: %1 ist zu tief verschachtelt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pictures: no picture is given; the player would say &quot;Project doesn&apos;t contain any bitmap.&quot;</source>
        <translation>Pictures: kein Bild angegeben; der Player würde sagen &quot;Das Projekt enthält kein Bild.&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pictures: none of the pictures is a puzzle picture (an ID from 0 to 65535), so the player would offer none</source>
        <translation>Pictures: keines der Bilder ist ein Puzzlebild (eine ID von 0 bis 65535), also böte der Player keines an</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the player would refuse the project with &quot;%2&quot;: the pictures of the banners up to this one take more than the %3 pixels the player decodes for one project</source>
        <translation>%1: der Player würde das Projekt mit &quot;%2&quot; abweisen: die Bilder der Banner bis zu diesem brauchen mehr als die %3 Pixel, die der Player für ein Projekt decodiert</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: the player would refuse the project with &quot;%2&quot;: %3</source>
        <translation>%1: der Player würde das Projekt mit &quot;%2&quot; abweisen: %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the player would refuse the project with &quot;%1&quot;: %2</source>
        <translation>der Player würde das Projekt mit &quot;%1&quot; abweisen: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the player would refuse the project with &quot;%1&quot;</source>
        <translation>der Player würde das Projekt mit &quot;%1&quot; abweisen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the skin shows more than %1 buttons</source>
        <translation>der Skin zeigt mehr als %1 Schaltflächen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the skin shows more than %1 clock displays</source>
        <translation>der Skin zeigt mehr als %1 Uhranzeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a %1 x %2 button: the skin&apos;s buttons take more than the %3 pixels of pictures a skin may have</source>
        <translation>eine Schaltfläche von %1 x %2: die Schaltflächen des Skins brauchen mehr als die %3 Pixel an Bildern, die ein Skin haben darf</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a %1 x %2 clock display: the skin&apos;s clock displays take more than the %3 pixels a skin may have</source>
        <translation>eine Uhranzeige von %1 x %2: die Uhranzeigen des Skins brauchen mehr als die %3 Pixel, die ein Skin haben darf</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a play area of %1 x %2 pixels, more than a play field can have (%3 a side, %4 in all)</source>
        <translation>eine Spielfläche von %1 x %2 Pixeln, mehr als eine Spielfläche haben kann (%3 je Seite, %4 insgesamt)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a play area at (%1, %2), further than %3 pixels from the window&apos;s corner</source>
        <translation>eine Spielfläche bei (%1, %2), weiter als %3 Pixel von der Ecke des Fensters entfernt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is no picture order (0 the player chooses, 1 in sequence, 2 at random), so no picture is ever played</source>
        <translation>%1 ist keine Bildreihenfolge (0 der Spieler wählt, 1 der Reihe nach, 2 zufällig), also wird nie ein Bild gespielt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Project doesn&apos;t contain valid data.</source>
        <translation>Das Projekt enthält keine gültigen Daten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Project doesn&apos;t contain any bitmap.</source>
        <translation>Das Projekt enthält kein Bild.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: its body of %2 inflates to more than the player&apos;s limit of %3 for a body of that size (any body %4, a larger one %5 times its compressed size, %6 at most)</source>
        <translation>%1: sein Inhalt von %2 entpackt sich zu mehr als der Grenze des Players von %3 für einen Inhalt dieser Größe (jeder Inhalt %4, ein größerer das %5-fache seiner gepackten Größe, höchstens %6)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the project</source>
        <translation>das Projekt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>its body of %1 inflates to more than the player&apos;s limit of %2 for a body of that size (any body %3, a larger one %4 times its compressed size, %5 at most)</source>
        <translation>sein Inhalt von %1 entpackt sich zu mehr als der Grenze des Players von %2 für einen Inhalt dieser Größe (jeder Inhalt %3, ein größerer das %4-fache seiner gepackten Größe, höchstens %5)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the saved-game slot holds %1 piece states, too few for its %2 x %3 grid</source>
        <translation>der Platz für das gespeicherte Spiel enthält %1 Teilezustände, zu wenige für sein Raster %2 x %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the saved-game slot&apos;s %1 x %2 grid costs more than a game may with the cells of %3 (docs/manifest.md, &quot;What a grid may cost&quot;)</source>
        <translation>das Raster %1 x %2 des gespeicherten Spiels kostet mit den Zellen von %3 mehr, als ein Spiel darf (docs/manifest.md, &quot;What a grid may cost&quot;)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Normal</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 scaled down from %2 to %3, converted from %4, stored as JPEG at quality %5</source>
        <translation>%1 von %2 auf %3 verkleinert, aus %4 umgewandelt, als JPEG mit Qualität %5 gespeichert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 scaled down from %2 to %3, stored as JPEG at quality %4</source>
        <translation>%1 von %2 auf %3 verkleinert, als JPEG mit Qualität %4 gespeichert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 turned upright, stored as JPEG at quality %2</source>
        <translation>%1 aufgerichtet, als JPEG mit Qualität %2 gespeichert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 converted from %2, stored as JPEG at quality %3</source>
        <translation>%1 aus %2 umgewandelt, als JPEG mit Qualität %3 gespeichert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 kept as it is</source>
        <translation>%1 unverändert übernommen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 converted from %2 to a Windows bitmap, its transparent areas black (outside the window)</source>
        <translation>%1 aus %2 in eine Windows-Bitmap umgewandelt, ihre durchsichtigen Stellen schwarz (außerhalb des Fensters)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: converted from %2 to 16-bit PCM, which the player plays</source>
        <translation>%1: aus %2 in 16-Bit-PCM umgewandelt, das der Player spielt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: not checked, as the player&apos;s decoder module cannot be loaded here (%2)</source>
        <translation>%1: nicht geprüft, da das Decodermodul des Players hier nicht geladen werden kann (%2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1-bit PCM, %2 channel, %3 Hz</source>
        <translation>%1-Bit-PCM, %2 Kanal, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-bit PCM, %2 channels, %3 Hz</source>
        <translation>%1-Bit-PCM, %2 Kanäle, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-bit floating point, %2 channel, %3 Hz</source>
        <translation>%1-Bit-Gleitkomma, %2 Kanal, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-bit floating point, %2 channels, %3 Hz</source>
        <translation>%1-Bit-Gleitkomma, %2 Kanäle, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-bit PCM, extensible, %2 channel, %3 Hz</source>
        <translation>%1-Bit-PCM, erweiterbar, %2 Kanal, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-bit PCM, extensible, %2 channels, %3 Hz</source>
        <translation>%1-Bit-PCM, erweiterbar, %2 Kanäle, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-bit floating point, extensible, %2 channel, %3 Hz</source>
        <translation>%1-Bit-Gleitkomma, erweiterbar, %2 Kanal, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-bit floating point, extensible, %2 channels, %3 Hz</source>
        <translation>%1-Bit-Gleitkomma, erweiterbar, %2 Kanäle, %3 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>format %1 (%2 bits), %3 channel, %4 Hz</source>
        <translation>Format %1 (%2 Bit), %3 Kanal, %4 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>format %1 (%2 bits), %3 channels, %4 Hz</source>
        <translation>Format %1 (%2 Bit), %3 Kanäle, %4 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>format %1 (%2 bits), extensible, %3 channel, %4 Hz</source>
        <translation>Format %1 (%2 Bit), erweiterbar, %3 Kanal, %4 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>format %1 (%2 bits), extensible, %3 channels, %4 Hz</source>
        <translation>Format %1 (%2 Bit), erweiterbar, %3 Kanäle, %4 Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 plays Easy, %2 pieces; --difficulty normal (%3) or hard (%4), or --pieces MIN-MAX, after it gives more</source>
        <translation>%1 wird auf Leicht gespielt, mit %2 Teilen; mehr ergibt dahinter --difficulty normal (%3) oder hard (%4) oder --pieces MIN-MAX</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 plays Easy, %2 pieces; --difficulty normal (%3) or hard (%4), after it gives more</source>
        <translation>%1 wird auf Leicht gespielt, mit %2 Teilen; mehr ergibt dahinter --difficulty normal (%3) oder hard (%4)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 plays Easy, %2 pieces; --difficulty normal (%3), or --pieces MIN-MAX, after it gives more</source>
        <translation>%1 wird auf Leicht gespielt, mit %2 Teilen; mehr ergibt dahinter --difficulty normal (%3) oder --pieces MIN-MAX</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 plays Easy, %2 pieces; --difficulty normal (%3), after it gives more</source>
        <translation>%1 wird auf Leicht gespielt, mit %2 Teilen; mehr ergibt dahinter --difficulty normal (%3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 plays Easy, %2 pieces; --difficulty hard (%3), or --pieces MIN-MAX, after it gives more</source>
        <translation>%1 wird auf Leicht gespielt, mit %2 Teilen; mehr ergibt dahinter --difficulty hard (%3) oder --pieces MIN-MAX</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 plays Easy, %2 pieces; --difficulty hard (%3), after it gives more</source>
        <translation>%1 wird auf Leicht gespielt, mit %2 Teilen; mehr ergibt dahinter --difficulty hard (%3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 plays Easy, %2 pieces; --pieces MIN-MAX (up to %3), after it gives more</source>
        <translation>%1 wird auf Leicht gespielt, mit %2 Teilen; mehr ergibt dahinter --pieces MIN-MAX (bis %3)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 plays with pieces of %2 pixels at 100 %, under %3 even at %4 %; fewer pieces (a smaller --pieces MAX) give larger ones</source>
        <translation>%1 wird mit Teilen von %2 Pixeln bei 100 % gespielt, unter %3 selbst bei %4 %; weniger Teile (ein kleineres --pieces MAX) ergeben größere</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 gives at most %2 pieces at %3 x %4 pixels, fewer than --pieces %5-%6 asks; a larger picture gives more</source>
        <translation>%1 ergibt bei %3 x %4 Pixeln höchstens %2 Teile, weniger als --pieces %5-%6 verlangt; ein größeres Bild ergibt mehr</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--embed: %1 held a project already; the new one replaces it</source>
        <translation>--embed: %1 enthielt schon ein Projekt; das neue ersetzt es</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 held a project already; the new project replaces it</source>
        <translation>%1 enthielt schon ein Projekt; das neue Projekt ersetzt es</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>--embed: the project&apos;s %1 sounds play only with the player&apos;s decoder module %2 beside the game: copy %3 into %4 (without it the game says so and plays without them)</source>
        <translation>--embed: die %1-Klänge des Projekts spielen nur mit dem Decodermodul %2 des Players neben dem Spiel: %3 nach %4 kopieren (ohne es sagt das Spiel das und spielt ohne sie)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the project&apos;s %1 sounds play only with the player&apos;s decoder module %2 beside the game: copy %3 into %4 (without it the game says so and plays without them)</source>
        <translation>die %1-Klänge des Projekts spielen nur mit dem Decodermodul %2 des Players neben dem Spiel: %3 nach %4 kopieren (ohne es sagt das Spiel das und spielt ohne sie)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>menu item &quot;%1&quot; opens &quot;%2&quot;, which the player refuses: it %3</source>
        <translation>der Menüeintrag &quot;%1&quot; öffnet &quot;%2&quot;, was der Player verweigert: das Ziel %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>banner %1 opens &quot;%2&quot;, which the player refuses: it %3</source>
        <translation>Banner %1 öffnet &quot;%2&quot;, was der Player verweigert: das Ziel %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>is a program, a script or a launcher (%1)</source>
        <translation>ist ein Programm, ein Skript oder ein Starter (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>does not exist</source>
        <translation>gibt es nicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>is a folder, not a document</source>
        <translation>ist ein Ordner, kein Dokument</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>is executable</source>
        <translation>ist ausführbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>is not an address</source>
        <translation>ist keine Adresse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>is an address of a kind the game does not open (only web and mail addresses)</source>
        <translation>ist eine Adresse einer Art, die das Spiel nicht öffnet (nur Web- und Mail-Adressen)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>is a file of another computer</source>
        <translation>ist eine Datei eines anderen Rechners</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is beyond the largest size factor, %2; the player cuts at %3 (docs/manifest.md, &quot;What a grid may cost&quot;)</source>
        <translation>%1 liegt jenseits des größten Größenfaktors, %2; der Player schneidet mit %3 (docs/manifest.md, &quot;What a grid may cost&quot;)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is below the smallest size factor, %2; the player cuts at %3 (docs/manifest.md, &quot;What a grid may cost&quot;)</source>
        <translation>%1 liegt unter dem kleinsten Größenfaktor, %2; der Player schneidet mit %3 (docs/manifest.md, &quot;What a grid may cost&quot;)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>DefaultDifficulty %1 is beyond the largest size factor, %2: where no range decides, the player cuts at %3 and the game enters no hall-of-fame table</source>
        <translation>DefaultDifficulty %1 liegt jenseits des größten Größenfaktors, %2: wo kein Bereich entscheidet, schneidet der Player mit %3, und das Spiel kommt in keine Tabelle der Bestenliste</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Menus: not given; the standard menu bar and popup menu were added</source>
        <translation>Menus: nicht angegeben; die übliche Menüleiste und das Kontextmenü wurden hinzugefügt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2 x %3 pixels, more than play needs; `new` stores pictures at most %4 pixels on the long side</source>
        <translation>%1: %2 x %3 Pixel, mehr als das Spiel braucht; `new` speichert Bilder mit höchstens %4 Pixeln auf der langen Seite</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 plays %2, %3 pieces; PieceRanges, or PresetRangeMin and PresetRangeMax, give more (docs/manifest.md, &quot;How the piece count follows&quot;)</source>
        <translation>%1 wird auf %2 gespielt, mit %3 Teilen; PieceRanges oder PresetRangeMin und PresetRangeMax ergeben mehr (docs/manifest.md, &quot;How the piece count follows&quot;)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: PieceRanges holds no range for it, so the player cuts it at size factor 1 into %2 pieces and keeps the previous game&apos;s difficulty</source>
        <translation>%1: PieceRanges enthält keinen Bereich dafür, also schneidet der Player es mit Größenfaktor 1 in %2 Teile und behält den Schwierigkeitsgrad des vorigen Spiels</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2 bytes, but a %3 x %4 button&apos;s picture takes %5 (4 bytes a pixel); what is missing shows black</source>
        <translation>%1: %2 Bytes, aber das Bild einer Schaltfläche von %3 x %4 braucht %5 (4 Bytes je Pixel); was fehlt, erscheint schwarz</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2 bytes, but a %3 x %4 button&apos;s picture takes %5 (4 bytes a pixel); the rest is not used</source>
        <translation>%1: %2 Bytes, aber das Bild einer Schaltfläche von %3 x %4 braucht %5 (4 Bytes je Pixel); der Rest wird nicht verwendet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>WindowStyle: 19 dresses the window in the skin at SkinIndex, but there is no skin; the window shows without frame, menu bar and status bar, and without a skin</source>
        <translation>WindowStyle: 19 kleidet das Fenster in den Skin bei SkinIndex, aber es gibt keinen Skin; das Fenster erscheint ohne Rahmen, Menüleiste und Statusleiste und ohne Skin</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>WindowStyle: 19 dresses the window in the skin at SkinIndex, but %1 has WindowStyle %2; the window shows without frame, menu bar and status bar, and without a skin</source>
        <translation>WindowStyle: 19 kleidet das Fenster in den Skin bei SkinIndex, aber %1 hat WindowStyle %2; das Fenster erscheint ohne Rahmen, Menüleiste und Statusleiste und ohne Skin</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: no button has the ID %2</source>
        <translation>%1: keine Schaltfläche hat die ID %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: the play area (%2, %3, %4 x %5) reaches beyond the %6 x %7 picture of the skin; what lies beyond is cut off</source>
        <translation>%1: die Spielfläche (%2, %3, %4 x %5) reicht über das Bild des Skins von %6 x %7 hinaus; was darüber liegt, wird abgeschnitten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2 is no command a button runs (1 to 10, 12 to 26); the button does nothing</source>
        <translation>%1: %2 ist kein Befehl, den eine Schaltfläche ausführt (1 bis 10, 12 bis 26); die Schaltfläche tut nichts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: no skin has the ID %2; the clock is never shown</source>
        <translation>%1: kein Skin hat die ID %2; die Uhr erscheint nie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: 0, and the size decides the font&apos;s height, so FontHeight %2 is not used and the clock shows in the desktop&apos;s own size; give FontSize in points instead</source>
        <translation>%1: 0, und die Größe bestimmt die Höhe der Schrift, also wird FontHeight %2 nicht verwendet, und die Uhr erscheint in der Größe des Desktops; besser FontSize in Punkt angeben</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Banners: a skinned window shows only the banners of its skin&apos;s BannerContainers, and no container belongs to %1 (ID %2); the banners are never shown</source>
        <translation>Banners: ein Fenster mit Skin zeigt nur die Banner der BannerContainers seines Skins, und kein Container gehört zu %1 (ID %2); die Banner erscheinen nie</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: no skin has the ID %2; its banners are never shown</source>
        <translation>%1: kein Skin hat die ID %2; seine Banner erscheinen nie</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Cut.cpp" line="+111"/>
        <source>Cuts a picture (JPEG, PNG, BMP or GIF) as a game would, at a size factor or for a range
of piece counts, and draws every piece with its bevel on one PNG sheet, laid out so that the
knobs sit in their sockets. --seed repeats a cut, --turn Q shows the pieces turned Q quarter
turns, --flat draws them without the bevel. Prints the grid and the seed. A factor outside
the player&apos;s, 0.25 to 77, is cut at the nearest, and a note in &quot;Notes&quot; says so.
</source>
        <translation>Zerschneidet ein Bild (JPEG, PNG, BMP oder GIF) wie ein Spiel, mit einem Größenfaktor
oder für einen Bereich von Teilezahlen, und zeichnet jedes Teil mit seiner Fase auf ein
PNG-Blatt, so ausgelegt, dass die Nasen in ihren Buchten sitzen. --seed wiederholt einen
Schnitt, --turn Q zeigt die Teile um Q Vierteldrehungen gedreht, --flat zeichnet sie ohne
Fase. Gibt das Raster und den Startwert aus. Ein Faktor außerhalb des Bereichs des Players,
0,25 bis 77, wird mit dem nächstgelegenen geschnitten, und eine Notiz in &quot;Notes&quot; sagt es.
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Embed.cpp" line="+64"/>
        <source>Writes a self-contained game: the player PLAYER with the project PROJECT appended
(found by the player through the trailer at the end of the file). The output keeps the
player&apos;s permissions, so it runs. A project the player could not read is refused, and so is
a PLAYER that is not a program; a project PLAYER holds already is replaced. A project
with MIDI, WMA or MP3 sounds plays them only with the player&apos;s decoder module,
jigsaw-decoders.so, beside the game: the notes say where to copy it from.
</source>
        <translation>Schreibt ein eigenständiges Spiel: den Player PLAYER mit angehängtem Projekt PROJECT
(der Player findet es über den Anhang am Ende der Datei). Die Ausgabe behält die Rechte des
Players und lässt sich so starten. Ein Projekt, das der Player nicht lesen könnte, wird
abgewiesen, ebenso ein PLAYER, der kein Programm ist; ein Projekt, das PLAYER schon enthält,
wird ersetzt. Ein Projekt mit MIDI-, WMA- oder MP3-Klängen spielt diese nur mit dem
Decodermodul des Players, jigsaw-decoders.so, neben dem Spiel: die Notizen sagen, woher es
zu kopieren ist.
</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Writes the project appended to a player back out as a project file.
</source>
        <translation>Schreibt das an einen Player angehängte Projekt wieder als Projektdatei heraus.
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Grid.cpp" line="+44"/>
        <source>Prints the grid a picture of width W and height H is cut into, exactly as the
player works it out: at a size factor S (4 Easy, 3 Normal, 2 Hard; cells are 15 x S pixels of
the picture fitted to a play area 640 pixels across), or at the factor the player fits to a
wanted range of piece counts (the first of 0.25, 0.5, ... giving at most MAX pieces). The
player cuts with factors from 0.25 to 77 only; a factor outside them gives the grid of the
nearest, and a note in &quot;Notes&quot; says so. &quot;Zoom&quot; is the player&apos;s zoom in percent that shows
the pieces (CellSize pixels at 100 %) at least 40 pixels across: 100 when they are already,
at most 800.
</source>
        <translation>Gibt das Raster aus, in das ein Bild der Breite W und Höhe H geschnitten wird, genau wie
der Player es berechnet: mit einem Größenfaktor S (4 Leicht, 3 Mittel, 2 Schwer; Zellen sind
15 x S Pixel des Bildes, eingepasst in eine 640 Pixel breite Spielfläche) oder mit dem Faktor,
den der Player für einen gewünschten Bereich von Teilezahlen wählt (den ersten von 0,25,
0,5, ..., der höchstens MAX Teile ergibt). Der Player schneidet nur mit Faktoren von 0,25
bis 77; ein Faktor außerhalb ergibt das Raster des nächstgelegenen, und eine Notiz in
&quot;Notes&quot; sagt es. &quot;Zoom&quot; ist der Zoom des Players in Prozent, bei dem die Teile (CellSize
Pixel bei 100 %) mindestens 40 Pixel breit erscheinen: 100, wenn sie es schon sind,
höchstens 800.
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Inspect.cpp" line="+36"/>
        <source>inspect FILE   (a project, or a player with one)</source>
        <translation>inspect FILE   (ein Projekt oder ein Player mit einem)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prints everything a project holds, as JSON with the keys of docs/manifest.md: FILE is a
project, or a player with one appended. The project is loaded as the player loads it; a damaged
one gives the player&apos;s own message. One that loads but breaks a limit the player applies when
it sets a game up (the picture order, a skin&apos;s picture, buttons, clock displays or play area,
the preset game&apos;s grid) gets the key PlayerRefuses: the player&apos;s message, the record, and why.
A DefaultDifficulty beyond the largest size factor the player cuts with is noted on stderr,
with what it plays as.
</source>
        <translation>Gibt alles aus, was ein Projekt enthält, als JSON mit den Schlüsseln aus docs/manifest.md:
FILE ist ein Projekt oder ein Player mit angehängtem Projekt. Das Projekt wird geladen, wie
der Player es lädt; ein beschädigtes ergibt die Meldung des Players. Eines, das sich lädt,
aber eine Grenze verletzt, die der Player beim Einrichten eines Spiels anwendet (die
Bildreihenfolge, das Bild eines Skins, Schaltflächen, Uhranzeigen oder Spielfläche, das
Raster des voreingestellten Spiels), bekommt den Schlüssel PlayerRefuses: die Meldung des
Players, den Datensatz und den Grund. Eine DefaultDifficulty jenseits des größten
Größenfaktors, mit dem der Player schneidet, wird auf stderr vermerkt, mit dem, was sie
ergibt.
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Jsw.cpp" line="+63"/>
        <source>Prints what a saved game (.jsw) holds: its version, grid, difficulty, clock, the
identifier of its picture and every piece&apos;s state. A file that cannot be read fails with the
player&apos;s &quot;Error&quot; and, on a second line, what failed and where.
</source>
        <translation>Gibt aus, was ein gespeichertes Spiel (.jsw) enthält: seine Version, sein Raster, seinen
Schwierigkeitsgrad, seine Uhr, die Kennung seines Bildes und den Zustand jedes Teils. Eine
Datei, die sich nicht lesen lässt, scheitert mit der Meldung &quot;Fehler&quot; des Players und, in
einer zweiten Zeile, mit dem, was wo fehlschlug.
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/New.cpp" line="+445"/>
        <source>Makes a complete, playable project from pictures, without a manifest: the pictures, the
standard menu bar and popup menu (open, save, exit, solve one, solve all, solution, sound,
help, about), and the options below. `jigsaw GAME.prj` plays it.

Pictures may be JPEG, PNG, BMP, GIF, WebP or TIFF. Each is turned upright by its EXIF
orientation; one larger than 2560 pixels on its long side is scaled down to that, and every
picture that is not a JPEG of that size already is stored as JPEG at quality 90. The output
says what was done to each, how many pieces it plays as, how many pixels across a piece is at
the player&apos;s 100 % (&quot;PieceSize&quot;) and the zoom in percent that shows the pieces at least 40
pixels across (&quot;Zoom&quot;: 100 when they are already, at most 800).

Options after a picture are for that picture; before the first picture, for all:
  --name NAME               the name the picture chooser shows (default: the file&apos;s name)
  --difficulty D            easy, normal or hard (default easy: 42 pieces for a 4:3 picture,
                            normal 88, hard 252)
  --pieces MIN-MAX          a piece count; the player fits the pieces to at most MAX
Options for the project:
  -o GAME.prj               the project to write (required)
  --title TEXT              the game&apos;s title (default: the picture&apos;s name)
  --background FILE         a board background picture
  --background-style S      top-left, centred, tiled (default) or stretched
  --music FILE              background music: WAV, MIDI, MP3 or WMA, looped
  --sound EVENT=FILE        a sound for click, turn, snap, win, lose or quit
                            (WAV files of 24 or 32 bits or floating point are stored as
                            16-bit PCM, which the player plays)
  --time-trial SECONDS      the clock counts down; the game is lost at zero
  --no-rotation             pieces are never turned
  --order O                 choose (default), sequence or random picture order
  --embed                   write the player with the project appended instead: a game that
                            runs on its own (the player beside this tool, or --player PATH);
                            MIDI, WMA and MP3 sounds need the player&apos;s jigsaw-decoders.so
                            beside it, and the notes say where to copy it from
</source>
        <translation>Macht aus Bildern ein vollständiges, spielbares Projekt, ohne Manifest: die Bilder, die
übliche Menüleiste und das Kontextmenü (Öffnen, Speichern, Beenden, ein Teil lösen, alle
lösen, Lösung, Ton, Hilfe, Info) und die Optionen unten. `jigsaw GAME.prj` spielt es.

Bilder dürfen JPEG, PNG, BMP, GIF, WebP oder TIFF sein. Jedes wird nach seiner
EXIF-Ausrichtung aufgerichtet; eines, das auf der langen Seite größer als 2560 Pixel ist, wird
darauf verkleinert, und jedes Bild, das nicht schon ein JPEG dieser Größe ist, wird als JPEG
mit Qualität 90 gespeichert. Die Ausgabe sagt, was mit jedem geschah, in wie viele Teile es
zerfällt, wie viele Pixel breit ein Teil bei 100 % im Player ist (&quot;PieceSize&quot;) und bei welchem
Zoom in Prozent die Teile mindestens 40 Pixel breit erscheinen (&quot;Zoom&quot;: 100, wenn sie es
schon sind, höchstens 800).

Optionen nach einem Bild gelten für dieses Bild; vor dem ersten Bild für alle:
  --name NAME               der Name, den die Bildauswahl zeigt (sonst: der Name der Datei)
  --difficulty D            easy, normal oder hard (sonst easy: 42 Teile bei einem Bild 4:3,
                            normal 88, hard 252)
  --pieces MIN-MAX          eine Teilezahl; der Player passt die Teile auf höchstens MAX an
Optionen für das Projekt:
  -o GAME.prj               das zu schreibende Projekt (erforderlich)
  --title TEXT              der Titel des Spiels (sonst: der Name des Bildes)
  --background FILE         ein Hintergrundbild für das Spielbrett
  --background-style S      top-left, centred, tiled (Vorgabe) oder stretched
  --music FILE              Hintergrundmusik: WAV, MIDI, MP3 oder WMA, in Schleife
  --sound EVENT=FILE        ein Klang für click, turn, snap, win, lose oder quit
                            (WAV-Dateien mit 24 oder 32 Bit oder Gleitkomma werden als
                            16-Bit-PCM gespeichert, das der Player spielt)
  --time-trial SECONDS      die Uhr zählt rückwärts; bei null ist das Spiel verloren
  --no-rotation             Teile werden nie gedreht
  --order O                 choose (Vorgabe), sequence oder random als Bildreihenfolge
  --embed                   stattdessen den Player mit angehängtem Projekt schreiben: ein
                            Spiel, das allein läuft (der Player neben diesem Werkzeug oder
                            --player PATH); MIDI-, WMA- und MP3-Klänge brauchen daneben
                            jigsaw-decoders.so des Players, und die Notizen sagen, woher es
                            zu kopieren ist
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Pack.cpp" line="+147"/>
        <source>Builds a project from a manifest (docs/manifest.md): a JSON object whose keys are the
project&apos;s fields, with its files named relative to the manifest. Unknown keys, values that do
not fit, missing files and JSON errors are refused with their key, file, or line and column.
Pictures in other formats than JPEG are converted as `new` converts them; WAV sounds the
player cannot play (24 or 32 bits, floating point) are converted to 16-bit PCM, and every
sound is read with the player&apos;s own readers (WAV and MIDI). The result is loaded
back as the player loads it, and a project the player would refuse is not written: the record
that breaks a limit is named. Prints the output, what each puzzle picture plays as, and notes
on what was done.
</source>
        <translation>Baut ein Projekt aus einem Manifest (docs/manifest.md): einem JSON-Objekt, dessen Schlüssel
die Felder des Projekts sind, mit seinen Dateien relativ zum Manifest benannt. Unbekannte
Schlüssel, unpassende Werte, fehlende Dateien und JSON-Fehler werden mit ihrem Schlüssel,
ihrer Datei oder Zeile und Spalte abgewiesen. Bilder in anderen Formaten als JPEG werden
umgewandelt wie bei `new`; WAV-Klänge, die der Player nicht spielen kann (24 oder 32 Bit,
Gleitkomma), werden in 16-Bit-PCM umgewandelt, und jeder Klang wird mit den Lesern des
Players gelesen (WAV und MIDI). Das Ergebnis wird zurückgeladen, wie der Player es lädt, und
ein Projekt, das der Player abweisen würde, wird nicht geschrieben: der Datensatz, der eine
Grenze verletzt, wird genannt. Gibt die Ausgabe aus, was jedes Puzzlebild ergibt, und
Notizen zu dem, was getan wurde.
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Scores.cpp" line="+47"/>
        <source>scores FILE   (a highscorefile.dat)</source>
        <translation>scores FILE   (eine highscorefile.dat)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prints the three tables (Easy, Normal, Hard) of a hall-of-fame file, every entry. A file
that is no hall of fame, or is damaged, fails with the player&apos;s message.
</source>
        <translation>Gibt die drei Tabellen (Leicht, Mittel, Schwer) einer Bestenlisten-Datei aus, jeden
Eintrag. Eine Datei, die keine Bestenliste oder beschädigt ist, scheitert mit der Meldung des
Players.
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Unpack.cpp" line="+52"/>
        <source>Writes the project in FILE (a project, or a player with one appended) as the manifest
DIR/project.json and one file per picture, sound and other data block. The manifest holds
every key of docs/manifest.md; `pack` turns it back into the same project. DIR is made when
it does not exist; a DIR that holds files already is refused unless --force is given, and
then only the files unpack writes are replaced (never FILE itself).
</source>
        <translation>Schreibt das Projekt in FILE (ein Projekt oder ein Player mit angehängtem Projekt) als
Manifest DIR/project.json und eine Datei je Bild, Klang und anderem Datenblock. Das Manifest
enthält jeden Schlüssel aus docs/manifest.md; `pack` macht daraus wieder dasselbe Projekt.
DIR wird angelegt, wenn es nicht existiert; ein DIR, das schon Dateien enthält, wird
abgewiesen, außer mit --force, und dann werden nur die Dateien ersetzt, die unpack schreibt
(nie FILE selbst).
</translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/Version.cpp" line="+21"/>
        <source>Prints the tool&apos;s name and version as JSON (--version prints them as text).
</source>
        <translation>Gibt Namen und Version des Werkzeugs als JSON aus (--version gibt sie als Text aus).
</translation>
    </message>
</context>
</TS>
