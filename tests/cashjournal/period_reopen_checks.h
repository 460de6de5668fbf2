#pragma once

// The accounts' list and the remembered period that the balance by code and the search of the
// journal show alike: the check list holds the combo's accounts unticked with the active one
// chosen; a period chosen by two dates is kept in the window's globals and shown again at the
// next opening.

#include "support/scripted_port.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>

#include <gtest/gtest.h>

namespace qo::test {

struct PeriodoRicordato {
  QDate* dal;
  QDate* al;
  int* anno;
  bool* annoScelto;
};

template <typename Finestra>
void ControllaContiEPeriodoRicordato(const QString& nome, const std::function<void()>& apri,
                                     const PeriodoRicordato& globali, const QString& attivo) {
  Porta().gestori[nome] = [&](QDialog& d) {
    auto& f = static_cast<Finestra&>(d);
    ASSERT_GT(f.ComboBox1->count(), 1);
    EXPECT_EQ(f.ComboBox1->currentText(), attivo);
    ASSERT_EQ(f.CheckListBox1->count(), f.ComboBox1->count());
    for (int i = 0; i < f.CheckListBox1->count(); ++i) {
      const QListWidgetItem* voce = f.CheckListBox1->item(i);
      EXPECT_EQ(voce->text(), f.ComboBox1->itemText(i));
      EXPECT_EQ(voce->checkState(), Qt::Unchecked);
      EXPECT_TRUE(voce->flags() & Qt::ItemIsUserCheckable);
    }
    f.RadioButton_dal->setChecked(true);
    f.DateTimePicker_dal->setDate(QDate(2023, 2, 5));
    f.DateTimePicker_al->setDate(QDate(2023, 3, 20));
    f.SpinEdit_anno->setValue(2022);
    d.reject();
  };
  apri();
  EXPECT_EQ(*globali.dal, QDate(2023, 2, 5));
  EXPECT_EQ(*globali.al, QDate(2023, 3, 20));
  EXPECT_EQ(*globali.anno, 2022);
  EXPECT_FALSE(*globali.annoScelto);
  Porta().gestori[nome] = [](QDialog& d) {
    auto& f = static_cast<Finestra&>(d);
    EXPECT_TRUE(f.RadioButton_dal->isChecked());
    EXPECT_FALSE(f.RadioButton_anno->isChecked());
    EXPECT_EQ(f.DateTimePicker_dal->date(), QDate(2023, 2, 5));
    EXPECT_EQ(f.DateTimePicker_al->date(), QDate(2023, 3, 20));
    EXPECT_EQ(f.SpinEdit_anno->value(), 2022);
    d.reject();
  };
  apri();
  EXPECT_EQ(Porta().gestoriChiamati.count(nome), 1u);
}

}  // namespace qo::test
