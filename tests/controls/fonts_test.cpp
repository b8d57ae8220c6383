// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/fonts.h"
#include "support/controls.h"

#include <QFontInfo>

// Windows draw from the one face a font resolves to, unless that face lacks a
// letter they show.
class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void glyphsComeFromOneFaceThatHasThemAll_data();
    void glyphsComeFromOneFaceThatHasThemAll();
};

void FontsTest::glyphsComeFromOneFaceThatHasThemAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("merging");
    QTest::newRow("Russian and ASCII") << QStringLiteral("Пожарный аппарат, 1000 мс") << false;
    QTest::newRow("a letter the face lacks") << QStringLiteral("Пожар \U0001F525") << true;
}

void FontsTest::glyphsComeFromOneFaceThatHasThemAll() {
    QFETCH(QString, text);
    QFETCH(bool, merging);
    InstallFontSubstitutions(); // as the application object does
    QVERIFY(QGuiApplication::font().styleStrategy() & QFont::NoFontMerging);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QVERIFY(QFontInfo(font).family() != QStringLiteral("MS Sans Serif")); // a stand-in
    KeepGlyphsOf(font, text);
    QCOMPARE(!(QGuiApplication::font().styleStrategy() & QFont::NoFontMerging), merging);
}

PYRLAX_CONTROLS_TEST_MAIN(FontsTest)
#include "fonts_test.moc"
