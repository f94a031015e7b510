#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;

namespace jigsaw {

// A button drawn from pictures: Pic at rest, PicUp while the pointer is over it and PicDown
// while the left button is held over it. Writing Pic shows it at once; writing the other two
// only keeps a copy. Each event is handed the mouse event that caused it (nothing for enter
// and leave). With Supported false the pictures never change and no event is raised.
class TImgBtn : public QWidget {
  public:
    explicit TImgBtn(QWidget* parent);

    [[nodiscard]] const QImage& Pic() const noexcept { return FPic; }
    [[nodiscard]] const QImage& PicUp() const noexcept { return FPicUp; }
    [[nodiscard]] const QImage& PicDown() const noexcept { return FPicDown; }
    void SetPic(const QImage& picture);
    void SetPicUp(const QImage& picture) { FPicUp = picture; }
    void SetPicDown(const QImage& picture) { FPicDown = picture; }
    // The picture on show.
    [[nodiscard]] const QImage& Picture() const noexcept { return FPicture; }

    bool Supported = true;

    using TOnMouseEvent = std::function<void(const QMouseEvent* message)>;
    TOnMouseEvent OnMouseDown;
    TOnMouseEvent OnMouseEnter;
    TOnMouseEvent OnMouseLeave;
    TOnMouseEvent OnMouseUp;
    std::function<void(TImgBtn& sender)> OnChange;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Show(const QImage& picture);
    void Changed();

    QImage FPic;
    QImage FPicUp;
    QImage FPicDown;
    QImage FPicture;
    bool FHover = false;
    bool FPressed = false;
};

}  // namespace jigsaw
