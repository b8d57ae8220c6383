#include "forms/Unit2.h"

#include "forms/Unit1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : Form(parent) {
    setupUi(this);
}

void TForm2::Button1Click() {
    Form1->Show();
    Close();
}
