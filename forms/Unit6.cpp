#include "forms/Unit6.h"

#include "forms/Unit1.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : Form(parent) {
    setupUi(this);
}

void TForm6::Button1Click() {
    Form1->Show();
    Close();
}
