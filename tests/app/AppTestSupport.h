#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace jigsaw::test {

// Runs `answer` on the modal window as soon as one is up, so that a test can call exec() and
// still go on. Gives up with a failure after a few seconds and closes whatever is modal.
void WhenModal(std::function<void(QWidget*)> answer);

// Clicks the named button of the modal window as soon as it is up.
void ClickWhenModal(const char* buttonName);

// A JPEG file of one colour.
[[nodiscard]] std::vector<uint8_t> SolidJpeg(QSize size, QColor color);

// Lets pending events (paints, deferred deletes, timers due now) run.
void ProcessEvents();

}  // namespace jigsaw::test
