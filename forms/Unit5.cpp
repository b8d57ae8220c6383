// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit5.h"

BuiltOnFirstUse<TForm5> Form5;

TForm5::TForm5(QWidget* parent) : Form(parent) {
    setupUi(this);
}

void TForm5::Button1Click() {
    Form::mainWindow()->Show();
    Close();
}
