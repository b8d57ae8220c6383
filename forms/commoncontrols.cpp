// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/commoncontrols.h"

#include "controls/form.h"
#include "controls/label.h"
#include "controls/spinedit.h"
#include "controls/timer.h"

template <class RulesView> std::string CommonControls<RulesView>::CounterCaption() {
    return Counter().caption().toStdString();
}

template <class RulesView>
void CommonControls<RulesView>::SetCounterCaption(const std::string& caption) {
    Counter().setCaption(QString::fromStdString(caption));
}

template <class RulesView> std::int32_t CommonControls<RulesView>::TimeBoxValue() {
    return TimeBox().value();
}

template <class RulesView> void CommonControls<RulesView>::EnableTimeBox() {
    TimeBox().setEnabled(true);
}

template <class RulesView> void CommonControls<RulesView>::DisableTimeBox() {
    TimeBox().setEnabled(false);
}

template <class RulesView> void CommonControls<RulesView>::SetTimerInterval(std::int32_t ms) {
    Clock().setInterval(ms);
}

template <class RulesView> void CommonControls<RulesView>::StartTimer() {
    Clock().setRunning(true);
}

template <class RulesView> void CommonControls<RulesView>::StopTimer() {
    Clock().setRunning(false);
}

template <class RulesView> void CommonControls<RulesView>::ShowMenu() {
    Form::mainWindow()->Show();
}

template <class RulesView> void CommonControls<RulesView>::CloseWindow() {
    Window().Close();
}

template class CommonControls<game0::View>;
template class CommonControls<game1::View>;

QString LossSpoken(const QStringList& message, const QString& count) {
    return QStringLiteral("%1. %2").arg(message.join(QLatin1Char(' ')).simplified(), count);
}
