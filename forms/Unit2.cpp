// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit2.h"

#include "controls/handlers.h"

#include <QCoreApplication>

BuiltOnFirstUse<TForm2> Form2;

namespace {

// The lamp in words, for a screen reader and for a player who cannot tell its
// colours apart: the key that puts the fire out, heard first, and the fire's
// colour. Set as the lamp's accessible description, whose every change is
// announced.
void DescribeLamp(Shape& lamp) {
    QString description = QCoreApplication::translate("TForm2", "не горит");
    if (!lamp.isHidden()) {
        for (std::int32_t kind = 1; kind <= 3; ++kind) {
            if (lamp.brushColor() == QColor::fromRgb(game0::KindColour(kind))) {
                static const char* const colours[] = {QT_TRANSLATE_NOOP("TForm2", "красный"),
                                                      QT_TRANSLATE_NOOP("TForm2", "зелёный"),
                                                      QT_TRANSLATE_NOOP("TForm2", "голубой")};
                description = QCoreApplication::translate("TForm2", "клавиша %1, %2")
                                  .arg(kind)
                                  .arg(QCoreApplication::translate("TForm2", colours[kind - 1]));
            }
        }
    }
    // Qt announces every description it is given, even the same again.
    if (description != lamp.accessibleDescription()) {
        lamp.setAccessibleDescription(description);
    }
}

} // namespace

TForm2::TForm2(QWidget* parent) : Form(parent) {
    setupUi(this);
    Announcer1 = new Announcer(this);
    Announcer1->setObjectName(QStringLiteral("Announcer1"));
}

void TForm2::Button1Click() {
    RunHandler([this] { game0::Exit(view); });
}

void TForm2::Button2Click() {
    RunHandler([this] {
        game0::Start(view);
        // The first fire comes a whole period later: say at once that the
        // game runs.
        Announcer1->announce(QCoreApplication::translate("TForm2", "Игра началась"));
    });
}

void TForm2::Timer1Timer() {
    RunHandler([this] { game0::Tick(view); });
}

void TForm2::FormKeyPress(char16_t& key) {
    RunHandler([this, &key] { game0::Key(view, key); });
}

void TForm2::Game0View::ShowLamp() {
    form.Shape1->show();
    DescribeLamp(*form.Shape1);
    form.Announcer1->announce(form.Shape1->accessibleDescription());
}

void TForm2::Game0View::HideLamp() {
    form.Shape1->hide();
    DescribeLamp(*form.Shape1);
}

void TForm2::Game0View::SetLampColour(std::uint32_t rgb) {
    form.Shape1->setBrushColor(QColor::fromRgb(rgb));
    DescribeLamp(*form.Shape1);
}

void TForm2::Game0View::ShowLossLabels() {
    form.Label5->show();
    form.Label6->show();
    // The counter counts the fires lit, the one that burnt included: said
    // as the screen shows it, in words that claim no more.
    form.Announcer1->announce(LossSpoken(
        {form.Label5->caption(), form.Label6->caption()},
        QCoreApplication::translate("TForm2", "Пожаров: %1").arg(form.Label11->caption())));
}

void TForm2::Game0View::HideLossLabels() {
    form.Label5->hide();
    form.Label6->hide();
}

void TForm2::Game0View::EnableStartButton() {
    form.Button2->setEnabled(true);
}

void TForm2::Game0View::DisableStartButton() {
    form.Button2->setEnabled(false);
}
