#include "app/startup.h"

#include "app/random.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"

#include <QtGlobal>

void InitialiseUnits() {
    SeedRandom(); // game 1's unit
    SeedRandom(); // game 0's unit: replaces the first seed
}

void CreateForms() {
    // The pictures and the icon live in the static library's resources.
    Q_INIT_RESOURCE(pyrlax);
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
}

namespace {
template <class T> void Destroy(T*& form) {
    delete form;
    form = nullptr;
}
} // namespace

void DestroyForms() {
    Destroy(Form6);
    Destroy(Form5);
    Destroy(Form4);
    Destroy(Form3);
    Destroy(Form2);
    Destroy(Form1);
}
