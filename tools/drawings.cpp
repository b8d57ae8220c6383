// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawings.h"

#include "formats.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <cstdint>

namespace picgen {
namespace {

const QColor FlameRed(255, 0, 0);

// ---------------------------------------------------------------------------
// Drawing helpers

QImage Canvas(int width, int height, const QColor& background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// A small deterministic generator, so the pictures come out the same on every
// machine and every standard library.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state(seed) {}
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    }
    double range(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state;
};

QColor Grey(int level, int alpha = 255) {
    return QColor(level, level, level, alpha);
}

// A metal look: dark edges and a bright band a third of the way down.
QLinearGradient MetalGradient(QPointF from, QPointF to, int dark, int light) {
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, Grey(dark));
    gradient.setColorAt(0.35, Grey(light));
    gradient.setColorAt(0.6, Grey((dark + light) / 2));
    gradient.setColorAt(1.0, Grey(dark * 2 / 3));
    return gradient;
}

// ---------------------------------------------------------------------------
// The flame motif shared by fire.bmp and the icon

// The outer flame in a unit square, base at the bottom and three tips up.
QPainterPath UnitOuterFlame() {
    QPainterPath path(QPointF(0.50, 0.97));
    path.cubicTo(0.24, 0.97, 0.05, 0.82, 0.07, 0.62);
    path.cubicTo(0.08, 0.47, 0.17, 0.38, 0.14, 0.20);
    path.cubicTo(0.27, 0.30, 0.31, 0.40, 0.31, 0.48);
    path.cubicTo(0.33, 0.30, 0.46, 0.17, 0.50, 0.02);
    path.cubicTo(0.62, 0.17, 0.72, 0.30, 0.68, 0.44);
    path.cubicTo(0.77, 0.37, 0.83, 0.30, 0.86, 0.18);
    path.cubicTo(0.96, 0.36, 0.96, 0.50, 0.93, 0.64);
    path.cubicTo(0.91, 0.84, 0.76, 0.97, 0.50, 0.97);
    path.closeSubpath();
    return path;
}

// The inner tongue: a small flame of its own, clear of the outline.
QPainterPath UnitInnerTongue() {
    QPainterPath path(QPointF(0.50, 0.87));
    path.cubicTo(0.35, 0.87, 0.28, 0.77, 0.31, 0.66);
    path.cubicTo(0.33, 0.57, 0.42, 0.52, 0.43, 0.40);
    path.cubicTo(0.51, 0.47, 0.54, 0.56, 0.55, 0.61);
    path.cubicTo(0.57, 0.58, 0.59, 0.56, 0.60, 0.52);
    path.cubicTo(0.71, 0.64, 0.68, 0.87, 0.50, 0.87);
    path.closeSubpath();
    return path;
}

// Maps the unit square onto box.
QTransform ToBox(const QRectF& box) {
    QTransform transform;
    transform.translate(box.x(), box.y());
    transform.scale(box.width(), box.height());
    return transform;
}

// Where the motif stands in the 32 × 32 icon, in its pixels and its SVG alike.
const QRectF IconBox(2.5, 0.5, 27.0, 31.0);

// Draws the motif into box in pure red; without antialiasing the picture holds
// exactly two colours.
void DrawFlameMotif(QImage& image, const QRectF& box, qreal penWidth, bool antialiased = false) {
    const QTransform toBox = ToBox(box);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QPen(FlameRed, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(toBox.map(UnitOuterFlame()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(FlameRed);
    painter.drawPath(toBox.map(UnitInnerTongue()));
}

} // namespace

QImage DrawFire() {
    QImage image = Canvas(44, 59, Qt::black);
    DrawFlameMotif(image, QRectF(1.5, 1.0, 41.0, 57.0), 2.0);
    return image;
}

QImage DrawIcon() {
    QImage image = Canvas(32, 32, Qt::black);
    DrawFlameMotif(image, IconBox, 2.0);
    return image;
}

QImage DrawIconAt(int size) {
    if (size == 32) {
        return DrawIcon();
    }
    const double scale = size / 32.0;
    QImage image = Canvas(size, size, Qt::black);
    DrawFlameMotif(image,
                   QRectF(IconBox.x() * scale, IconBox.y() * scale, IconBox.width() * scale,
                          IconBox.height() * scale),
                   2.0 * scale, true);
    return image;
}

// The icon as a scalable picture: the same motif in the same box.
QByteArray DrawIconSvg() {
    const QTransform toBox = ToBox(IconBox);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\">\n"
           "  <rect width=\"32\" height=\"32\" fill=\"#000000\"/>\n"
           "  <path d=\"" +
           SvgPathData(toBox.map(UnitOuterFlame())) +
           "\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"2\" "
           "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n"
           "  <path d=\"" +
           SvgPathData(toBox.map(UnitInnerTongue())) + "\" fill=\"#ff0000\"/>\n</svg>\n";
}

// ---------------------------------------------------------------------------
// The fire engine: side view, cab on the right, turntable ladder raised

namespace {

void DrawWheel(QPainter& p, QPointF centre) {
    p.setPen(Qt::NoPen);
    p.setBrush(Grey(22));
    p.drawEllipse(centre, 13.0, 13.0);
    p.setPen(QPen(Grey(48), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 10.5, 10.5);
    QRadialGradient hub(centre - QPointF(1.5, 1.5), 7.0);
    hub.setColorAt(0.0, Grey(215));
    hub.setColorAt(0.7, Grey(150));
    hub.setColorAt(1.0, Grey(95));
    p.setPen(QPen(Grey(70), 0.8));
    p.setBrush(hub);
    p.drawEllipse(centre, 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Grey(80));
    for (int i = 0; i < 6; ++i) {
        const double angle = i * 3.14159265358979 / 3.0;
        p.drawEllipse(centre + QPointF(4.2 * std::cos(angle), 4.2 * std::sin(angle)), 0.8, 0.8);
    }
    p.setBrush(Grey(55));
    p.drawEllipse(centre, 1.8, 1.8);
}

// One ladder section between two points along the ladder's axis.
void DrawLadderSection(QPainter& p, QPointF from, QPointF to, double halfWidth, double railWidth,
                       const QColor& rail, const QColor& rung) {
    const QPointF axis = to - from;
    const double length = std::hypot(axis.x(), axis.y());
    const QPointF along = axis / length;
    const QPointF across(-along.y() * halfWidth, along.x() * halfWidth);
    p.setPen(QPen(rung, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (double s = 3.0; s < length - 1.0; s += 5.0) {
        const QPointF at = from + along * s;
        p.drawLine(at - across, at + across);
    }
    p.setPen(QPen(rail, railWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from - across, to - across);
    p.drawLine(from + across, to + across);
}

} // namespace

QImage DrawEngine() {
    QImage image = Canvas(161, 179, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF rearWheels[] = {QPointF(34, 160), QPointF(62, 160)};
    const QPointF frontWheel(134, 160);

    // Chassis, seen through the wheel arches.
    p.setPen(Qt::NoPen);
    p.setBrush(Grey(38));
    p.drawRect(QRectF(12, 146, 140, 10));

    QPainterPath arches;
    arches.addRoundedRect(QRectF(18, 144, 60, 34), 16, 16);
    arches.addEllipse(frontWheel, 16, 16);

    QLinearGradient red(0, 100, 0, 154);
    red.setColorAt(0.0, QColor(246, 48, 36));
    red.setColorAt(0.4, QColor(228, 26, 20));
    red.setColorAt(1.0, QColor(200, 16, 14));

    // Body of the truck behind the cab.
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 100, 111, 54), 3, 3);
    // The cab, with a raked windscreen.
    QPainterPath cab(QPointF(114, 154));
    cab.lineTo(114, 92);
    cab.quadTo(114, 88, 118, 88);
    cab.lineTo(143, 88);
    cab.quadTo(147, 88, 149, 92);
    cab.lineTo(156, 114);
    cab.quadTo(158, 117, 158, 121);
    cab.lineTo(158, 154);
    cab.closeSubpath();
    const QPainterPath truck = body.united(cab).subtracted(arches);
    p.setBrush(red);
    p.drawPath(truck);

    // Roll-up locker doors along the upper body, with ridges and handles.
    p.setPen(QPen(QColor(168, 14, 12), 1.0));
    p.setBrush(QColor(214, 24, 20));
    const QRectF lockers[] = {QRectF(9, 103, 32, 12), QRectF(45, 103, 34, 12),
                              QRectF(83, 103, 28, 12)};
    for (const QRectF& locker : lockers) {
        p.drawRoundedRect(locker, 1.5, 1.5);
    }
    p.setPen(QPen(QColor(190, 18, 16), 0.8));
    for (const QRectF& locker : lockers) {
        for (double y = locker.top() + 3; y < locker.bottom() - 1; y += 3) {
            p.drawLine(QPointF(locker.left() + 1.5, y), QPointF(locker.right() - 1.5, y));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Grey(200));
    for (const QRectF& locker : lockers) {
        p.drawRoundedRect(QRectF(locker.center().x() - 3, locker.bottom() - 2.5, 6, 1.6), 0.8, 0.8);
    }
    // A highlight along the roof edge.
    p.setPen(QPen(QColor(255, 110, 90), 1.0));
    p.drawLine(QPointF(7, 100.8), QPointF(112, 100.8));
    p.drawLine(QPointF(118, 88.8), QPointF(143, 88.8));

    // Chrome stripe along the whole truck.
    QLinearGradient chrome(0, 116, 0, 120);
    chrome.setColorAt(0.0, Grey(255));
    chrome.setColorAt(0.5, Grey(215));
    chrome.setColorAt(1.0, Grey(150));
    p.setPen(Qt::NoPen);
    p.setBrush(chrome);
    p.drawRect(QRectF(5, 116, 153, 3.5));

    // Cab door seams, mirror, windows.
    p.setPen(QPen(QColor(186, 16, 14), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(116.5, 92), QPointF(116.5, 150));
    p.drawLine(QPointF(140.5, 92), QPointF(140.5, 150));
    p.drawLine(QPointF(116.5, 150), QPointF(140.5, 150));
    QLinearGradient glass(0, 93, 0, 113);
    glass.setColorAt(0.0, QColor(200, 222, 236));
    glass.setColorAt(1.0, QColor(140, 170, 192));
    p.setPen(QPen(QColor(60, 60, 66), 1.0));
    p.setBrush(glass);
    p.drawRoundedRect(QRectF(119.5, 93.5, 18, 19), 2, 2);
    QPainterPath windscreen(QPointF(143.5, 93.5));
    windscreen.lineTo(146.5, 93.5);
    windscreen.lineTo(152.5, 112.5);
    windscreen.lineTo(143.5, 112.5);
    windscreen.closeSubpath();
    p.drawPath(windscreen);
    p.setPen(QPen(QColor(235, 245, 250, 170), 1.2));
    p.drawLine(QPointF(123, 108), QPointF(131, 97));
    p.setPen(Qt::NoPen);
    p.setBrush(Grey(205));
    p.drawRoundedRect(QRectF(133, 123, 5, 1.8), 0.8, 0.8);
    p.setBrush(Grey(25));
    p.drawRoundedRect(QRectF(155.5, 95, 3, 9), 1, 1);

    // Front: headlight, grille, bumper.
    p.setBrush(QColor(255, 244, 190));
    p.drawRoundedRect(QRectF(152, 123, 5, 6), 1.5, 1.5);
    p.setBrush(Grey(60));
    p.drawRect(QRectF(151, 131, 6, 12));
    p.setPen(QPen(Grey(190), 0.8));
    for (double x = 152.2; x < 157; x += 1.6) {
        p.drawLine(QPointF(x, 132), QPointF(x, 142));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(MetalGradient(QPointF(0, 147), QPointF(0, 154), 110, 240));
    p.drawRoundedRect(QRectF(144, 147, 16, 7), 1.5, 1.5);
    // Rear lights and the rear step.
    p.setBrush(QColor(255, 170, 40));
    p.drawRect(QRectF(4.5, 122, 2.5, 5));
    p.setBrush(QColor(120, 0, 0));
    p.drawRect(QRectF(4.5, 128, 2.5, 5));
    p.setBrush(MetalGradient(QPointF(0, 150), QPointF(0, 155), 100, 220));
    p.drawRect(QRectF(1, 150, 14, 4));
    // A dark skirt line along the bottom edge.
    p.setPen(QPen(QColor(120, 8, 8), 1.0));
    p.drawLine(QPointF(6, 153.5), QPointF(18, 153.5));
    p.drawLine(QPointF(78, 153.5), QPointF(118, 153.5));

    for (const QPointF& centre : rearWheels) {
        DrawWheel(p, centre);
    }
    DrawWheel(p, frontWheel);

    // Blue beacon on the cab roof, with a soft glow.
    QRadialGradient glow(QPointF(130, 82), 11);
    glow.setColorAt(0.0, QColor(80, 150, 255, 150));
    glow.setColorAt(1.0, QColor(80, 150, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(130, 82), 11, 11);
    p.setBrush(Grey(70));
    p.drawRect(QRectF(125, 85.5, 10, 3));
    QLinearGradient beacon(126, 0, 134, 0);
    beacon.setColorAt(0.0, QColor(20, 50, 200));
    beacon.setColorAt(0.4, QColor(120, 180, 255));
    beacon.setColorAt(1.0, QColor(10, 30, 150));
    p.setBrush(beacon);
    QPainterPath dome(QPointF(126, 86));
    dome.lineTo(126, 81.5);
    dome.quadTo(126, 78, 130, 78);
    dome.quadTo(134, 78, 134, 81.5);
    dome.lineTo(134, 86);
    dome.closeSubpath();
    p.drawPath(dome);

    // Turntable at the rear of the roof.
    p.setBrush(MetalGradient(QPointF(0, 90), QPointF(0, 100), 70, 170));
    p.drawRoundedRect(QRectF(11, 92, 36, 8.5), 2, 2);
    p.setBrush(Grey(120));
    p.drawEllipse(QPointF(29, 92), 17, 3.2);

    // The ladder: a wide base section and a narrower fly section running out
    // of it, from the pivot over the cab towards the upper right.
    const QPointF pivot(29, 85);
    const QPointF tip(153, 12);
    const QPointF axis = tip - pivot;
    const double length = std::hypot(axis.x(), axis.y());
    const QPointF along = axis / length;
    const QPointF below(-along.y(), along.x());

    // Lifting ram from the turntable to the underside of the base section.
    const QPointF ramTop = pivot + along * 48 + below * 5;
    const QPointF ramFoot(45, 93);
    p.setPen(QPen(Grey(95), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ramFoot, ramFoot + (ramTop - ramFoot) * 0.55);
    p.setPen(QPen(Grey(225), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ramFoot + (ramTop - ramFoot) * 0.5, ramTop);

    DrawLadderSection(p, pivot + along * 40, tip, 3.8, 1.5, Grey(235), Grey(185));
    DrawLadderSection(p, pivot, pivot + along * 95, 5.6, 1.9, Grey(215), Grey(170));

    // Pivot bracket on the turntable.
    QPainterPath bracket(QPointF(20, 92));
    bracket.lineTo(38, 92);
    bracket.lineTo(31, 82);
    bracket.lineTo(27, 82);
    bracket.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(MetalGradient(QPointF(0, 82), QPointF(0, 92), 80, 190));
    p.drawPath(bracket);
    p.setBrush(Grey(40));
    p.drawEllipse(pivot, 2.2, 2.2);
    p.setBrush(Grey(210));
    p.drawEllipse(pivot, 1.0, 1.0);
    return image;
}

// ---------------------------------------------------------------------------
// Falling water

QImage DrawWater() {
    QImage image = Canvas(40, 54, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Thin streaks, each leaning a little and bowing as it falls; some start
    // or stop short, and each fades in and out along its length.
    struct Streak {
        double topX;
        double bottomX;
        double bend;
        double startY;
        double endY;
        double width;
        QColor colour;
    };
    const Streak streaks[] = {
        {4.5, 2.5, 1.2, -2, 44, 1.1, QColor(110, 180, 250)},
        {10.0, 8.0, -0.8, -2, 56, 1.5, QColor(130, 195, 255)},
        {15.0, 14.0, 0.9, 8, 56, 1.0, QColor(105, 175, 250)},
        {26.5, 25.0, 1.0, -2, 56, 1.4, QColor(125, 192, 255)},
        {31.5, 30.5, -0.9, 4, 50, 1.0, QColor(110, 180, 250)},
        {36.5, 35.0, 0.7, -2, 56, 1.2, QColor(120, 188, 255)},
    };
    for (const Streak& streak : streaks) {
        QPainterPath path(QPointF(streak.topX, streak.startY));
        const double third = (streak.endY - streak.startY) / 3;
        path.cubicTo(streak.topX + streak.bend, streak.startY + third, streak.bottomX + streak.bend,
                     streak.endY - third, streak.bottomX, streak.endY);
        QLinearGradient fade(0, streak.startY, 0, streak.endY);
        QColor faint = streak.colour;
        faint.setAlpha(90);
        fade.setColorAt(0.0, faint);
        fade.setColorAt(0.3, streak.colour);
        fade.setColorAt(0.75, streak.colour);
        fade.setColorAt(1.0, faint);
        p.setPen(QPen(QBrush(fade), streak.width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // The main jet, straight down the middle, with a bright core.
    p.setPen(QPen(QColor(120, 190, 255), 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(20.5, 0), QPointF(20.5, 54));
    p.setPen(QPen(QColor(200, 230, 255), 0.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(20.2, 0), QPointF(20.2, 54));

    // Droplets, stretched by the fall, kept off the main jet.
    Lcg random(7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 205, 255, 220));
    for (int i = 0; i < 12; ++i) {
        const double x = random.range(2, 38);
        const double y = random.range(6, 51);
        if (std::abs(x - 20.5) >= 3) {
            p.drawEllipse(QPointF(x, y), 0.7, 1.4);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------
// The "about" window's background

namespace {

// One wavy tongue of flame along the x axis: root at the origin, tip at length.
QPainterPath FlameTongue(double length, double width, double wave) {
    QPainterPath tongue(QPointF(0, -width));
    tongue.cubicTo(length * 0.35, -width - wave, length * 0.65, -width * 0.4 + wave, length, 0);
    tongue.cubicTo(length * 0.7, width * 0.3 + wave, length * 0.35, width - wave, 0, width);
    tongue.quadTo(-width, 0, 0, -width);
    tongue.closeSubpath();
    return tongue;
}

// Flames sweeping diagonally up to the right over the whole area: a dark red
// ground, then layers of ever brighter and thinner tongues, each one yellow at
// the root and red where it fades out at the tip.
void DrawFlameStreaks(QPainter& p, const QRectF& area) {
    QLinearGradient ground(area.bottomLeft(), area.topRight());
    ground.setColorAt(0.0, QColor(140, 16, 0));
    ground.setColorAt(0.5, QColor(190, 40, 0));
    ground.setColorAt(1.0, QColor(150, 20, 0));
    p.fillRect(area, ground);

    struct Layer {
        int count;
        double minLength;
        double maxLength;
        double minWidth;
        double maxWidth;
        QColor root;
        QColor tip;
    };
    const Layer layers[] = {
        {60, 90, 170, 10, 18, QColor(240, 80, 0), QColor(200, 20, 0)},
        {70, 60, 130, 6, 12, QColor(255, 150, 10), QColor(230, 40, 0)},
        {55, 35, 90, 3, 7, QColor(255, 225, 70), QColor(255, 110, 0)},
    };
    Lcg random(1995);
    p.setPen(Qt::NoPen);
    for (const Layer& layer : layers) {
        for (int i = 0; i < layer.count; ++i) {
            const double length = random.range(layer.minLength, layer.maxLength);
            const double width = random.range(layer.minWidth, layer.maxWidth);
            const double wave = random.range(-0.8, 0.8) * width;
            // Roots spread over a band below and left of the area, so the
            // rising tongues cover all of it.
            const double x = random.range(area.left() - 120, area.right());
            const double y = random.range(area.top() + 10, area.bottom() + 90);
            const int alpha = static_cast<int>(random.range(150, 230));
            p.save();
            p.translate(x, y);
            p.rotate(random.range(-40, -30));
            QLinearGradient shade(-width, 0, length, 0);
            QColor root = layer.root;
            QColor tip = layer.tip;
            root.setAlpha(alpha);
            tip.setAlpha(alpha);
            QColor gone = layer.tip;
            gone.setAlpha(0);
            shade.setColorAt(0.0, gone);
            shade.setColorAt(0.15, root);
            shade.setColorAt(0.7, tip);
            shade.setColorAt(1.0, gone);
            p.setBrush(shade);
            p.drawPath(FlameTongue(length, width, wave));
            p.restore();
        }
    }
}

// A greyscale head-and-shoulders figure in a frame, lit from the upper left;
// a faceless drawn figure, no one in particular.
void DrawPortrait(QPainter& p, const QRect& frame) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(frame, Grey(40));
    p.fillRect(frame.adjusted(1, 1, -1, -1), Grey(200));
    p.fillRect(frame.adjusted(2, 2, -2, -2), Grey(120));
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    QRadialGradient backdrop(QPointF(inside.left() + 15, inside.top() + 15), 70);
    backdrop.setColorAt(0.0, Grey(190));
    backdrop.setColorAt(1.0, Grey(85));
    p.fillRect(inside, backdrop);

    p.setClipRect(inside);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double cx = inside.left() + inside.width() / 2.0;
    const double bottom = inside.bottom() + 1.0;
    const double shoulderTop = bottom - 21;

    // Neck, shadowed under the chin.
    QPainterPath neck(QPointF(cx - 6, shoulderTop - 14));
    neck.lineTo(cx + 6, shoulderTop - 14);
    neck.lineTo(cx + 7.5, shoulderTop + 2);
    neck.lineTo(cx - 7.5, shoulderTop + 2);
    neck.closeSubpath();
    QLinearGradient neckShade(0, shoulderTop - 14, 0, shoulderTop + 2);
    neckShade.setColorAt(0.0, Grey(90));
    neckShade.setColorAt(0.5, Grey(150));
    neckShade.setColorAt(1.0, Grey(135));
    p.setBrush(neckShade);
    p.drawPath(neck);

    // Shoulders in a jacket, over a shirt with a tie.
    QPainterPath shoulders(QPointF(cx - 31, bottom + 2));
    shoulders.cubicTo(cx - 30, shoulderTop + 6, cx - 24, shoulderTop + 1, cx - 8, shoulderTop);
    shoulders.lineTo(cx + 8, shoulderTop);
    shoulders.cubicTo(cx + 24, shoulderTop + 1, cx + 30, shoulderTop + 6, cx + 31, bottom + 2);
    shoulders.closeSubpath();
    QLinearGradient jacket(cx - 30, shoulderTop, cx + 30, bottom);
    jacket.setColorAt(0.0, Grey(120));
    jacket.setColorAt(0.45, Grey(70));
    jacket.setColorAt(1.0, Grey(25));
    p.setBrush(jacket);
    p.drawPath(shoulders);
    QPainterPath shirt(QPointF(cx - 8, shoulderTop));
    shirt.lineTo(cx + 8, shoulderTop);
    shirt.lineTo(cx, shoulderTop + 15);
    shirt.closeSubpath();
    p.setBrush(Grey(230));
    p.drawPath(shirt);
    QPainterPath tie(QPointF(cx - 1.8, shoulderTop + 1));
    tie.lineTo(cx + 1.8, shoulderTop + 1);
    tie.lineTo(cx + 2.5, shoulderTop + 10);
    tie.lineTo(cx, shoulderTop + 14);
    tie.lineTo(cx - 2.5, shoulderTop + 10);
    tie.closeSubpath();
    p.setBrush(Grey(45));
    p.drawPath(tie);
    // Lapels.
    p.setPen(QPen(Grey(140), 0.9));
    p.drawLine(QPointF(cx - 8, shoulderTop), QPointF(cx - 1, shoulderTop + 16));
    p.drawLine(QPointF(cx + 8, shoulderTop), QPointF(cx + 1, shoulderTop + 16));
    p.setPen(Qt::NoPen);

    // Head: an egg, broad at the crown and narrowing to the chin.
    const double top = inside.top() + 10.0;
    const double chin = shoulderTop - 9;
    const double middle = (top + chin) / 2 - 2;
    p.setBrush(Grey(135));
    p.drawEllipse(QPointF(cx - 11, middle + 3), 2.4, 4.2);
    p.setBrush(Grey(95));
    p.drawEllipse(QPointF(cx + 11, middle + 3), 2.4, 4.2);
    QPainterPath head(QPointF(cx, top));
    head.cubicTo(cx + 8, top, cx + 11.5, middle - 8, cx + 11.5, middle);
    head.cubicTo(cx + 11.5, chin - 8, cx + 6, chin, cx, chin);
    head.cubicTo(cx - 6, chin, cx - 11.5, chin - 8, cx - 11.5, middle);
    head.cubicTo(cx - 11.5, middle - 8, cx - 8, top, cx, top);
    head.closeSubpath();
    QRadialGradient face(QPointF(cx - 4, middle - 3), 19);
    face.setColorAt(0.0, Grey(225));
    face.setColorAt(0.55, Grey(175));
    face.setColorAt(1.0, Grey(95));
    p.setBrush(face);
    p.drawPath(head);
    // Hair with a side parting.
    QPainterPath hair(QPointF(cx - 12, middle + 1));
    hair.cubicTo(cx - 14, top - 6, cx + 14, top - 7, cx + 12.2, middle + 1);
    hair.cubicTo(cx + 11, middle - 6, cx + 7, middle - 9, cx + 1, middle - 9);
    hair.cubicTo(cx - 4, middle - 9, cx - 9, middle - 6, cx - 9.5, middle - 3);
    hair.cubicTo(cx - 10, middle - 1, cx - 11, middle, cx - 12, middle + 1);
    hair.closeSubpath();
    QLinearGradient hairShade(cx - 12, top - 4, cx + 12, middle);
    hairShade.setColorAt(0.0, Grey(100));
    hairShade.setColorAt(1.0, Grey(20));
    p.setBrush(hairShade);
    p.drawPath(hair);
    p.setPen(QPen(Grey(130), 0.8));
    p.drawLine(QPointF(cx - 5, top - 1), QPointF(cx - 6.5, middle - 6));
    p.restore();
}

// A cloud of overlapping puffs around a rounded middle that stays plain white.
// Every shape is first drawn with a 2-pixel outline and then filled again
// without one: the fills cover the inner halves of all the outlines, leaving a
// thin line round the outside only.
void DrawCloud(QPainter& p) {
    struct Puff {
        double x;
        double y;
        double r;
    };
    const Puff puffs[] = {
        {153, 46, 12},  {176, 40, 13},  {201, 37, 13},  {225, 40, 11},  {245, 48, 11},
        {254, 70, 9},   {253, 93, 10},  {243, 111, 11}, {219, 118, 11}, {193, 120, 12},
        {167, 117, 10}, {147, 108, 11}, {136, 86, 10},  {137, 63, 11},
    };
    const QRectF middle(140, 42, 112, 74);
    const auto drawShapes = [&] {
        p.drawRoundedRect(middle, 20, 20);
        for (const Puff& puff : puffs) {
            p.drawEllipse(QPointF(puff.x, puff.y), puff.r, puff.r * 0.85);
        }
    };
    p.setBrush(Qt::white);
    p.setPen(QPen(Grey(40), 2.0));
    drawShapes();
    p.setPen(Qt::NoPen);
    drawShapes();
}

void DrawExtinguisher(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // Cylinder.
    QLinearGradient body(268, 0, 294, 0);
    body.setColorAt(0.0, QColor(120, 5, 5));
    body.setColorAt(0.3, QColor(235, 40, 30));
    body.setColorAt(0.42, QColor(255, 150, 140));
    body.setColorAt(0.55, QColor(225, 30, 24));
    body.setColorAt(1.0, QColor(110, 4, 4));
    p.setPen(QPen(QColor(70, 0, 0), 1.0));
    p.setBrush(body);
    QPainterPath cylinder(QPointF(268, 88));
    cylinder.lineTo(268, 36);
    cylinder.cubicTo(268, 26, 294, 26, 294, 36);
    cylinder.lineTo(294, 88);
    cylinder.quadTo(294, 90.5, 290, 90.5);
    cylinder.lineTo(272, 90.5);
    cylinder.quadTo(268, 90.5, 268, 88);
    cylinder.closeSubpath();
    p.drawPath(cylinder);
    // Instruction label.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 240, 225));
    p.drawRect(QRectF(272, 48, 18, 20));
    p.setBrush(QColor(90, 90, 90));
    for (double y = 51; y < 66; y += 3) {
        p.drawRect(QRectF(274, y, 14, 1));
    }

    // Neck and valve head.
    p.setBrush(MetalGradient(QPointF(276, 0), QPointF(286, 0), 90, 220));
    p.drawRect(QRectF(276, 22, 10, 6));
    QLinearGradient valve(274, 0, 288, 0);
    valve.setColorAt(0.0, Grey(25));
    valve.setColorAt(0.4, Grey(110));
    valve.setColorAt(1.0, Grey(20));
    p.setBrush(valve);
    p.drawRoundedRect(QRectF(274, 12, 14, 11), 2, 2);
    // Carry handle and trigger lever.
    p.setPen(QPen(Grey(160), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(281, 12), QPointF(294, 7));
    p.setPen(QPen(Grey(90), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(283, 15), QPointF(295, 14));
    // Pressure gauge.
    p.setPen(QPen(Grey(30), 0.8));
    p.setBrush(Grey(240));
    p.drawEllipse(QPointF(289.5, 20), 2.8, 2.8);
    p.setPen(QPen(QColor(200, 0, 0), 0.7));
    p.drawLine(QPointF(289.5, 20), QPointF(291, 18.5));

    // Black hose from the valve, and a nozzle aimed down at the cloud.
    QPainterPath line(QPointF(275, 18));
    line.cubicTo(269, 18, 268, 10, 270, 6);
    p.setPen(QPen(Grey(12), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    QPainterPath nozzle(QPointF(271.5, 5));
    nozzle.lineTo(268.5, 3.5);
    nozzle.lineTo(261, 14);
    nozzle.lineTo(264, 15.5);
    nozzle.closeSubpath();
    p.setPen(QPen(Grey(5), 0.8));
    p.setBrush(Grey(45));
    p.drawPath(nozzle);
}

void DrawNozzle(QPainter& p) {
    // A metal branch pipe coming in from the left edge.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Grey(45), 0.8));
    p.setBrush(MetalGradient(QPointF(0, 138), QPointF(0, 158), 80, 235));
    p.drawRoundedRect(QRectF(-4, 138, 16, 20), 2, 2);
    QPainterPath cone(QPointF(12, 140));
    cone.lineTo(34, 144.5);
    cone.lineTo(34, 151.5);
    cone.lineTo(12, 156);
    cone.closeSubpath();
    p.setBrush(MetalGradient(QPointF(0, 140), QPointF(0, 156), 90, 245));
    p.drawPath(cone);
    p.setBrush(MetalGradient(QPointF(0, 144), QPointF(0, 152), 70, 200));
    p.drawRoundedRect(QRectF(33, 144, 5, 8), 1, 1);
    p.setPen(QPen(Grey(70), 1.0));
    for (double x = 1; x < 12; x += 3) {
        p.drawLine(QPointF(x, 139), QPointF(x, 157));
    }
}

} // namespace

QImage DrawAbout() {
    QImage image = Canvas(301, 201, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFlameStreaks(p, QRectF(image.rect()));

    DrawPortrait(p, QRect(QPoint(8, 8), QPoint(70, 85)));

    // Speech cloud with a trail of puffs up to the extinguisher's nozzle.
    p.setRenderHint(QPainter::Antialiasing);
    DrawCloud(p);
    p.setPen(QPen(Grey(40), 1.0));
    p.setBrush(Qt::white);
    struct Puff {
        double x;
        double y;
        double r;
    };
    const Puff trail[] = {{251, 29, 4.0}, {256, 21, 3.0}, {259.5, 15.5, 2.2}};
    for (const Puff& puff : trail) {
        p.drawEllipse(QPointF(puff.x, puff.y), puff.r, puff.r * 0.85);
    }

    DrawExtinguisher(p);
    DrawNozzle(p);
    return image;
}

} // namespace picgen
