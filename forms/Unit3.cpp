#include "forms/Unit3.h"

#include "controls/focus.h"
#include "controls/handlers.h"
#include "forms/Unit1.h"

BuiltOnFirstUse<TForm3> Form3;

namespace {

// Where a picture stands on the rail, in words, for a screen reader: its slot
// ("позиция 1" to "позиция 4"), or "нет" while it is hidden. Set as the
// picture's accessible description, whose every change is announced.
void DescribePosition(Image& picture) {
    QString description = QStringLiteral("нет");
    if (!picture.isHidden()) {
        for (std::int32_t slot = 1; slot <= 4; ++slot) {
            if (picture.x() == game1::FireSlotLeft(slot)) {
                description = QStringLiteral("позиция %1").arg(slot);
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
    FormCreate();
}

void TForm3::FormCreate() {
    Label1->resize(77, Label1->height());
}

void TForm3::Button1Click() {
    RunHandler([this] { game1::Exit(*this); });
}

void TForm3::Button2Click() {
    RunHandler([this] { game1::Start(*this); });
}

void TForm3::Timer1Timer() {
    // Exit stops the timer before the window goes, so a tick finds the window
    // hidden only when something else hid it during a game. The game then
    // ends quietly, as if left: the timer stops and nothing else changes. A
    // window that is visible but disabled still reaches the rules, whose
    // attempt to focus the slider fails with the platform's error.
    if (!isVisible()) {
        StopTimer();
        return;
    }
    RunHandler([this] { game1::Tick(*this); });
}

void TForm3::TrackBar1Change() {
    RunHandler([this] { game1::SliderChange(*this); });
}

std::int32_t TForm3::SliderPosition() {
    return TrackBar1->position();
}

void TForm3::SetSliderPosition(std::int32_t position) {
    TrackBar1->setPosition(position); // a move reports through TrackBar1Change at once
}

void TForm3::EnableSlider() {
    TrackBar1->setEnabled(true);
}

void TForm3::DisableSlider() {
    TrackBar1->setEnabled(false);
}

void TForm3::FocusSlider() {
    FocusControl(TrackBar1);
}

void TForm3::ShowFire() {
    Image1->show();
    DescribePosition(*Image1);
}

void TForm3::HideFire() {
    Image1->hide();
    DescribePosition(*Image1);
}

bool TForm3::FireShown() {
    return !Image1->isHidden();
}

std::int32_t TForm3::FireLeft() {
    return Image1->x();
}

void TForm3::SetFireLeft(std::int32_t left) {
    Image1->move(left, Image1->y());
    DescribePosition(*Image1);
}

void TForm3::ShowWater() {
    Image2->show();
    DescribePosition(*Image2);
}

void TForm3::HideWater() {
    Image2->hide();
    DescribePosition(*Image2);
}

void TForm3::SetWaterLeft(std::int32_t left) {
    Image2->move(left, Image2->y());
    DescribePosition(*Image2);
}

std::string TForm3::CounterCaption() {
    return Label5->caption().toStdString();
}

void TForm3::SetCounterCaption(const std::string& caption) {
    Label5->setCaption(QString::fromStdString(caption));
}

void TForm3::ShowLossMessage() {
    Label6->show();
}

void TForm3::HideLossMessage() {
    Label6->hide();
}

std::int32_t TForm3::TimeBoxValue() {
    return SpinEdit1->value();
}

void TForm3::EnableTimeBox() {
    SpinEdit1->setEnabled(true);
}

void TForm3::DisableTimeBox() {
    SpinEdit1->setEnabled(false);
}

void TForm3::SetTimerInterval(std::int32_t ms) {
    Timer1->setInterval(ms);
}

void TForm3::StartTimer() {
    Timer1->setRunning(true);
}

void TForm3::StopTimer() {
    Timer1->setRunning(false);
}

void TForm3::ShowMenu() {
    Form1->Show();
}

void TForm3::CloseWindow() {
    Close();
}
