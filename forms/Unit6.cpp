// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit6.h"

#include "forms/links.h"

BuiltOnFirstUse<TForm6> Form6;

TForm6::TForm6(QWidget* parent) : Form(parent) {
    setupUi(this);
}

// The same mail request as the about window's mail link.
void TForm6::Label4Click() {
    Links::OpenMail();
}

void TForm6::Button1Click() {
    Form::mainWindow()->Show();
    Close();
}
