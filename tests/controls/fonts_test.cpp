// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/fonts.h"
#include "support/controls.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// Windows draw from the one face a font resolves to; a control whose face
// lacks a letter it shows falls back glyph by glyph, alone.
class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aControlFallsBackForALetterItsFaceLacks_data();
    void aControlFallsBackForALetterItsFaceLacks();
    void everyFaceOfAWindowIsChecked();
};

namespace {

bool Merging(const QWidget& widget) {
    return !(widget.font().styleStrategy() & QFont::NoFontMerging);
}

} // namespace

void FontsTest::aControlFallsBackForALetterItsFaceLacks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("merging");
    QTest::newRow("Russian and ASCII") << QStringLiteral("Пожарный аппарат, 1000 мс") << false;
    QTest::newRow("a letter the face lacks") << QStringLiteral("Пожар \U0001F525") << true;
    QTest::newRow("pasted digits and a tick") << QStringLiteral("١٢٣✓") << true;
}

void FontsTest::aControlFallsBackForALetterItsFaceLacks() {
    QFETCH(QString, text);
    QFETCH(bool, merging);
    InstallFontSubstitutions(); // as the application object does
    QVERIFY(QGuiApplication::font().styleStrategy() & QFont::NoFontMerging);
    QWidget window;
    window.setFont(QFont(QStringLiteral("MS Sans Serif")));
    QVERIFY(QFontInfo(window.font()).family() != QStringLiteral("MS Sans Serif")); // a stand-in
    auto* edit = new QLineEdit(&window);
    auto* neighbour = new QLabel(&window);
    edit->setText(text);
    KeepGlyphsOf(edit, text);
    QCOMPARE(Merging(*edit), merging);
    QVERIFY(!Merging(*neighbour));
    QVERIFY(!Merging(window));
    QVERIFY(QGuiApplication::font().styleStrategy() & QFont::NoFontMerging);
}

void FontsTest::everyFaceOfAWindowIsChecked() {
    // A window in a face with Cyrillic, with one control, not the first, in a
    // face without it (fonts-dejavu-extra's maths face), and one in the
    // window's face in italic.
    InstallFontSubstitutions();
    QWidget window;
    window.setFont(QFont(QStringLiteral("MS Sans Serif")));
    auto* plain = new QLabel(&window);
    auto* italic = new QLabel(&window);
    QFont slanted = italic->font();
    slanted.setItalic(true);
    italic->setFont(slanted);
    auto* maths = new QLabel(&window);
    maths->setFont(QFont(QStringLiteral("DejaVu Math TeX Gyre")));
    QCOMPARE(QFontInfo(maths->font()).family(), QStringLiteral("DejaVu Math TeX Gyre"));
    KeepWindowGlyphs(&window,
                     u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    QVERIFY(!Merging(window));
    QVERIFY(!Merging(*plain));
    QVERIFY(!Merging(*italic));
    QVERIFY(Merging(*maths));
}

PYRLAX_CONTROLS_TEST_MAIN(FontsTest)
#include "fonts_test.moc"
