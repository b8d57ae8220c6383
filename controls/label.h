// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

// A text label. With autoSize on it keeps its left and top and takes the
// size of its caption, so it grows to the right as the text gets longer. It
// never shrinks below the size its layout gave it: the substitute fonts are a
// pixel or two smaller than the ones the layouts were drawn for, and stacked
// coloured labels must still meet without gaps. It
// paints its rectangle in its own colour before drawing the text; with no
// colour of its own it shows its window's. clicked() fires on release.
// A control hidden at start needs no property of its own: the layout's
// standard "visible" property (false) keeps it hidden when its window shows.
class Label : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QPalette::ColorRole fontRole READ fontRole WRITE setFontRole)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)

public:
    explicit Label(QWidget* parent = nullptr);

    bool autoSize() const { return autoSizing; }
    void setAutoSize(bool on);
    QColor color() const { return background; }
    void setColor(const QColor& colour);
    QColor fontColor() const { return foreground; }
    void setFontColor(const QColor& colour);
    QPalette::ColorRole fontRole() const { return foregroundRole; }
    void setFontRole(QPalette::ColorRole role);
    int fontPixelSize() const;
    void setFontPixelSize(int pixels);
    // With an outline colour the caption gets a one-pixel shadow down and to
    // the right, which keeps light text readable on a light ground.
    QColor outlineColor() const { return outline; }
    void setOutlineColor(const QColor& colour);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    // Whether anything listens to clicked(): assistive technology then
    // presents the label as a link it can press.
    bool clickable() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyColours();
    void fitToText();

    bool autoSizing = true;
    bool fitPending = false;
    QSize fittedSize;
    QSize layoutSize;
    bool pressed = false;
    QColor background;
    QColor foreground;
    QColor outline;
    QPalette::ColorRole foregroundRole = QPalette::WindowText;
};
