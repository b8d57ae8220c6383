#pragma once

#include "controls/form.h"
#include "ui_Unit3.h"

class TForm3 : public Form, public Ui::TForm3 {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();
};

extern TForm3* Form3;
