// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit4.h"

#include "forms/links.h"

BuiltOnFirstUse<TForm4> Form4;

TForm4::TForm4(QWidget* parent) : Form(parent) {
    setupUi(this);
}

void TForm4::Label5Click() {
    Links::OpenSite();
}

void TForm4::Label6Click() {
    Links::OpenMail();
}

void TForm4::Button1Click() {
    Form::mainWindow()->Show();
    Close();
}
