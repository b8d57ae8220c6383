// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' alphabet against every text they show: the layouts' strings,
// the string literals of the code that fills them in and every translation.
#include "forms/letters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

QString Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QStringList Files(const QString& folder, const QString& pattern) {
    const QDir dir(QStringLiteral(PYRLAX_SOURCE_DIR "/") + folder);
    QStringList paths;
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
        paths += dir.filePath(name);
    }
    return paths;
}

// The characters beyond ASCII in `text` that the alphabet lacks.
QString Missing(const QString& text) {
    const QString letters = QString::fromUtf16(WindowLetters);
    QString missing;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F && !letters.contains(c) && !missing.contains(c)) {
            missing += c;
        }
    }
    return missing;
}

// The texts of every `element` of an XML file, one after another.
QString ElementTexts(const QString& path, const QString& element) {
    QXmlStreamReader xml(Read(path));
    QString texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element) {
            texts += xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString();
    return texts;
}

} // namespace

TEST(WindowLetters, HoldEveryLetterOfTheLayouts) {
    const QStringList layouts = Files(QStringLiteral("assets"), QStringLiteral("*.ui"));
    ASSERT_FALSE(layouts.isEmpty());
    for (const QString& path : layouts) {
        const QString texts = ElementTexts(path, QStringLiteral("string"));
        EXPECT_FALSE(texts.isEmpty()) << path.toStdString();
        EXPECT_EQ(Missing(texts).toStdString(), "") << path.toStdString();
    }
}

TEST(WindowLetters, HoldEveryLetterOfEveryTranslation) {
    const QStringList translations =
        Files(QStringLiteral("translations"), QStringLiteral("pyrlax_*.ts"));
    ASSERT_FALSE(translations.isEmpty());
    for (const QString& path : translations) {
        const QString texts = ElementTexts(path, QStringLiteral("translation"));
        EXPECT_FALSE(texts.isEmpty()) << path.toStdString();
        EXPECT_EQ(Missing(texts).toStdString(), "") << path.toStdString();
    }
}

TEST(WindowLetters, HoldEveryLetterOfTheHandlersStrings) {
    static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
    QStringList sources = Files(QStringLiteral("forms"), QStringLiteral("*.cpp"));
    sources += Files(QStringLiteral("rules"), QStringLiteral("*.cpp"));
    ASSERT_FALSE(sources.isEmpty());
    for (const QString& path : sources) {
        QString texts;
        for (const QRegularExpressionMatch& match : literal.globalMatch(Read(path))) {
            texts += match.captured();
        }
        EXPECT_EQ(Missing(texts).toStdString(), "") << path.toStdString();
    }
}
