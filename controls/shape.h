// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

// A geometric figure drawn in its box: the circle (the ellipse inscribed in
// the box) outlined with a one-pixel pen and filled with the brush colour.
// Outside the figure the window shows through. A new fill colour and a change
// of visibility are painted at once, before the handler that made them returns.
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(ShapeType shape READ shape WRITE setShape)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)

public:
    enum ShapeType { Circle };
    Q_ENUM(ShapeType)

    explicit Shape(QWidget* parent = nullptr);

    ShapeType shape() const { return figure; }
    void setShape(ShapeType shape);
    QColor brushColor() const { return fill; }
    void setBrushColor(const QColor& colour);
    QColor penColor() const { return outline; }
    void setPenColor(const QColor& colour);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeType figure = Circle;
    QColor fill = Qt::white;
    QColor outline = Qt::black;
};
