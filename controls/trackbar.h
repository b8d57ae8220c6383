// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QSlider>

// A slider on a rail of positions minimum..maximum. It reports changed():
//  - once for every move or step the player makes with a key or the mouse,
//    whether or not the position changed (pressing Left at the left end, or
//    each mouse move while the thumb is held, still reports), and once when a
//    held thumb is released, also when disabling the slider lets go of it;
//  - once when the program sets a different position (the same one does
//    nothing).
// Each input event gives at most one report, read after the position has
// been applied. Left/Up step towards the minimum, Right/Down towards the
// maximum, Page Up/Page Down by pageSize, Home/End to the ends; the wheel,
// while focused, steps like Up (away from the user) and Down. A click
// beside the thumb steps by pageSize towards the mouse, and keeps stepping
// while the button is held until the thumb is under the mouse. No tick marks
// are drawn; a disabled slider is drawn faded into its background.
class TrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize)
    Q_PROPERTY(int lineSize READ lineSize WRITE setLineSize)
    Q_PROPERTY(int frequency READ frequency WRITE setFrequency)
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal)

public:
    explicit TrackBar(QWidget* parent = nullptr);

    int position() const { return value(); }
    // Clamped into minimum..maximum.
    void setPosition(int position);
    int pageSize() const { return pageStep(); }
    void setPageSize(int size) { setPageStep(size); }
    int lineSize() const { return singleStep(); }
    void setLineSize(int size) { setSingleStep(size); }
    // Kept for the layout; no tick marks are drawn.
    int frequency() const { return tickInterval(); }
    void setFrequency(int every) { setTickInterval(every); }
    bool horizontal() const { return orientation() == Qt::Horizontal; }
    void setHorizontal(bool on);

Q_SIGNALS:
    void changed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onValueChanged();
    QRect thumbRect() const;
    // The page step that moves the thumb towards `point`, or none when the
    // thumb is already there.
    SliderAction pageTowards(QPoint point) const;
    void stopPaging();

    // Set by an input action; the report goes out once its event is handled.
    bool inputReportDue = false;
    int wheelTurned = 0; // eighths of a degree not yet stepped
    // Paging while the button is held beside the thumb.
    QBasicTimer pageTimer;
    QPoint pagePoint;
    bool paging = false;
};
