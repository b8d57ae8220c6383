// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit1.h"

#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"

BuiltOnFirstUse<TForm1> Form1;

TForm1::TForm1(QWidget* parent) : Form(parent) {
    setupUi(this);
    setMainForm(true);
}

// The game windows open after the menu has gone, the information windows
// before it goes.
void TForm1::Button1Click() {
    Hide();
    Form2->Show();
}

void TForm1::Button2Click() {
    Hide();
    Form3->Show();
}

void TForm1::Button3Click() {
    Close();
}

void TForm1::Button4Click() {
    Form4->Show();
    Hide();
}

void TForm1::Button5Click() {
    Form5->Show();
    Hide();
}

void TForm1::Button6Click() {
    Form6->Show();
    Hide();
}
