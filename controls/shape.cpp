// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/shape.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A shape is a graphic for assistive technology, named and described by its
// accessible name and description, which the window sets to say what it shows.
// Qt asks the factories with each class name of the object in turn, from its
// own class upwards: the object is of the class its key names.
QAccessibleInterface* ShapeInterface(const QString& key, QObject* object) {
    return key == QLatin1String("Shape")
               ? new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic)
               : nullptr;
}

} // namespace

Shape::Shape(QWidget* parent) : QWidget(parent) {
    // Before any accessibility event can make Qt pick an interface; Qt keeps
    // each factory once.
    QAccessible::installFactory(&ShapeInterface);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setShape(ShapeType shape) {
    figure = shape;
    update();
}

void Shape::setBrushColor(const QColor& colour) {
    if (colour != fill) {
        fill = colour;
        repaint();
    }
}

void Shape::setPenColor(const QColor& colour) {
    if (colour != outline) {
        outline = colour;
        repaint();
    }
}

void Shape::setVisible(bool visible) {
    const bool changed = visible != isVisible();
    QWidget::setVisible(visible);
    // Hiding uncovers the window behind; both ways the screen follows now.
    QWidget* window = parentWidget();
    if (changed && window && window->isVisible()) {
        window->repaint(geometry());
    }
}

void Shape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(outline);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(fill);
    // The one-pixel outline runs through the centres of the box's outermost
    // pixels, so the circle fills the box edge to edge.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
