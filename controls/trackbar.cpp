// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/trackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::NoTicks);
    setTracking(true);
    // Every scroll action the input produces (keys, clicks, drags, the wheel,
    // auto-repeat) passes through triggerAction, which announces it here
    // before the position is applied; the report waits for the end of the
    // event, when the position can be read.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { inputReportDue = true; });
    connect(this, &QAbstractSlider::valueChanged, this, &TrackBar::onValueChanged);
}

void TrackBar::setPosition(int position) {
    setValue(position); // clamps; reports through onValueChanged when it moves
}

void TrackBar::setHorizontal(bool on) {
    setOrientation(on ? Qt::Horizontal : Qt::Vertical);
}

void TrackBar::onValueChanged() {
    // A change that is part of an input action is reported with that action.
    if (!inputReportDue) {
        Q_EMIT changed();
    }
}

bool TrackBar::event(QEvent* e) {
    if (e->type() == QEvent::Hide) {
        stopPaging();
    }
    const bool handled = QSlider::event(e);
    if (inputReportDue) {
        inputReportDue = false;
        Q_EMIT changed();
    }
    return handled;
}

void TrackBar::keyPressEvent(QKeyEvent* e) {
    SliderAction action = SliderNoAction;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        e->ignore();
        return;
    }
    triggerAction(action);
    e->accept();
}

void TrackBar::wheelEvent(QWheelEvent* e) {
    // The wheel moves the focused slider only, a line per notch, forwards
    // like Up.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    const QPoint turn = e->angleDelta();
    wheelTurned += turn.y() != 0 ? turn.y() : turn.x();
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    for (; wheelTurned >= notch; wheelTurned -= notch) {
        triggerAction(SliderSingleStepSub);
    }
    for (; wheelTurned <= -notch; wheelTurned += notch) {
        triggerAction(SliderSingleStepAdd);
    }
    e->accept();
}

namespace {
// Held beside the thumb, the slider pages again after this delay, then at
// the repeat interval.
constexpr int PageDelayMs = 500;
constexpr int PageRepeatMs = 100;
} // namespace

QRect TrackBar::thumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QAbstractSlider::SliderAction TrackBar::pageTowards(QPoint point) const {
    const QRect thumb = thumbRect();
    const bool across = orientation() == Qt::Horizontal;
    const int at = across ? point.x() : point.y();
    const int first = across ? thumb.left() : thumb.top();
    const int last = across ? thumb.right() : thumb.bottom();
    if (at >= first && at <= last) {
        return SliderNoAction;
    }
    // Vertical sliders run from the minimum at the top, as do horizontal
    // ones from the left, unless the appearance is inverted.
    const bool towardsStart = at < first;
    return towardsStart != invertedAppearance() ? SliderPageStepSub : SliderPageStepAdd;
}

void TrackBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || paging) {
        e->ignore();
        return;
    }
    const QPoint point = e->position().toPoint();
    const SliderAction action = pageTowards(point);
    if (action == SliderNoAction) {
        QSlider::mousePressEvent(e); // grabs the thumb
        return;
    }
    // Whatever the style would do with a click on the groove, the classic
    // slider pages.
    paging = true;
    pagePoint = point;
    triggerAction(action);
    pageTimer.start(PageDelayMs, this);
    e->accept();
}

void TrackBar::mouseMoveEvent(QMouseEvent* e) {
    if (paging) {
        pagePoint = e->position().toPoint();
        e->accept();
        return;
    }
    QSlider::mouseMoveEvent(e);
    if (isSliderDown()) {
        inputReportDue = true; // the thumb is tracked: every move reports
    }
}

void TrackBar::mouseReleaseEvent(QMouseEvent* e) {
    if (paging) {
        if (e->button() == Qt::LeftButton) {
            stopPaging();
        }
        e->accept();
        return;
    }
    const bool dragging = isSliderDown();
    QSlider::mouseReleaseEvent(e);
    if (dragging && !isSliderDown()) {
        inputReportDue = true; // the thumb is let go where it is
    }
}

void TrackBar::timerEvent(QTimerEvent* e) {
    if (e->timerId() != pageTimer.timerId()) {
        QSlider::timerEvent(e);
        return;
    }
    const SliderAction action = pageTowards(pagePoint);
    if (action == SliderNoAction) {
        stopPaging(); // the thumb has reached the mouse
        return;
    }
    pageTimer.start(PageRepeatMs, this);
    triggerAction(action);
}

void TrackBar::changeEvent(QEvent* e) {
    if (e->type() != QEvent::EnabledChange || isEnabled()) {
        QSlider::changeEvent(e);
        return;
    }
    // A disabled slider is deaf to the held button too. A thumb held at that
    // moment is let go where it is, which reports like a release.
    const bool dragging = isSliderDown();
    stopPaging();
    QSlider::changeEvent(e);
    if (dragging) {
        inputReportDue = true;
    }
}

void TrackBar::paintEvent(QPaintEvent* e) {
    QSlider::paintEvent(e);
    if (!isEnabled()) {
        // Styles draw a disabled slider much like an enabled one; fade it
        // half-way into the background so that it reads as greyed.
        QColor veil = palette().color(QPalette::Window);
        veil.setAlphaF(0.5f);
        QPainter painter(this);
        painter.fillRect(rect(), veil);
    }
}

void TrackBar::stopPaging() {
    paging = false;
    pageTimer.stop();
}
