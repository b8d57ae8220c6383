// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit3.h"

#include "controls/focus.h"
#include "controls/handlers.h"

#include <QCoreApplication>

BuiltOnFirstUse<TForm3> Form3;

namespace {

// Where a picture stands on the rail, in words, for a screen reader: its slot
// ("позиция 1" to "позиция 4"), or "нет" while it is hidden. Set as the
// picture's accessible description, whose every change is announced.
void DescribePosition(Image& picture) {
    QString description = QCoreApplication::translate("TForm3", "нет");
    if (!picture.isHidden()) {
        for (std::int32_t slot = 1; slot <= 4; ++slot) {
            if (picture.x() == game1::FireSlotLeft(slot)) {
                description = QCoreApplication::translate("TForm3", "позиция %1").arg(slot);
            }
        }
    }
    // Qt announces every description it is given, even the same again.
    if (description != picture.accessibleDescription()) {
        picture.setAccessibleDescription(description);
    }
}

} // namespace

TForm3::TForm3(QWidget* parent) : Form(parent) {
    setupUi(this);
    Announcer1 = new Announcer(this);
    Announcer1->setObjectName(QStringLiteral("Announcer1"));
    FormCreate();
}

void TForm3::FormCreate() {
    Label1->resize(77, Label1->height());
}

void TForm3::Button1Click() {
    RunHandler([this] { game1::Exit(view); });
}

void TForm3::Button2Click() {
    RunHandler([this] {
        game1::Start(view);
        // The first fire comes a whole period later: say at once that the
        // game runs.
        Announcer1->announce(QCoreApplication::translate("TForm3", "Игра началась"));
    });
}

void TForm3::Timer1Timer() {
    RunHandler([this] { game1::Tick(view); });
}

void TForm3::TrackBar1Change() {
    RunHandler([this] { game1::SliderChange(view); });
}

QString TForm3::Game1View::PutOut() {
    return QCoreApplication::translate("TForm3", "Потушено: %1").arg(form.Label5->caption());
}

std::int32_t TForm3::Game1View::SliderPosition() {
    return form.TrackBar1->position();
}

void TForm3::Game1View::SetSliderPosition(std::int32_t position) {
    form.TrackBar1->setPosition(position); // a move reports through TrackBar1Change at once
}

void TForm3::Game1View::EnableSlider() {
    form.TrackBar1->setEnabled(true);
}

void TForm3::Game1View::DisableSlider() {
    form.TrackBar1->setEnabled(false);
}

void TForm3::Game1View::FocusSlider() {
    FocusControl(form.TrackBar1);
}

void TForm3::Game1View::ShowFire() {
    form.Image1->show();
    DescribePosition(*form.Image1);
    form.Announcer1->announce(QStringLiteral("%1: %2").arg(form.Image1->accessibleName(),
                                                           form.Image1->accessibleDescription()));
}

void TForm3::Game1View::HideFire() {
    form.Image1->hide();
    DescribePosition(*form.Image1);
}

bool TForm3::Game1View::FireShown() {
    return !form.Image1->isHidden();
}

std::int32_t TForm3::Game1View::FireLeft() {
    return form.Image1->x();
}

void TForm3::Game1View::SetFireLeft(std::int32_t left) {
    form.Image1->move(left, form.Image1->y());
    DescribePosition(*form.Image1);
}

void TForm3::Game1View::ShowWater() {
    form.Image2->show();
    DescribePosition(*form.Image2);
    // The water falls where a fire was put out, and the counter has counted it.
    form.Announcer1->announce(
        QStringLiteral("%1: %2. %3")
            .arg(form.Image2->accessibleName(), form.Image2->accessibleDescription(), PutOut()));
}

void TForm3::Game1View::HideWater() {
    form.Image2->hide();
    DescribePosition(*form.Image2);
}

void TForm3::Game1View::SetWaterLeft(std::int32_t left) {
    form.Image2->move(left, form.Image2->y());
    DescribePosition(*form.Image2);
}

void TForm3::Game1View::ShowLossMessage() {
    form.Label6->show();
    form.Announcer1->announce(LossSpoken({form.Label6->caption()}, PutOut()));
}

void TForm3::Game1View::HideLossMessage() {
    form.Label6->hide();
}

bool TForm3::Game1View::WindowShown() {
    return form.isVisible();
}
