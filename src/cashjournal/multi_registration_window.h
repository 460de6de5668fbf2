#pragma once

// The window of the multi-account registration ("Registrazioni su più conti della Prima
// Nota"); ApriRegistrazioniMultiple (journal_windows.h) opens it.

#include "cashjournal/multi_registration.h"
#include "foundation/windows/modal_window.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormRegMultipla : public FinestraModale {
 public:
  TFormRegMultipla();

  // Opening: accounts, the remembered kind and its settings, dates.
  void Prepara();
  // Captions by kind and visibility of the rows.
  void ApplicaGenere();
  void AggiornaVisibilita();
  void InizializzaStandard();
  void Azzera();
  // Recalculation of the amounts (calcolaIva: the VAT from the percentage).
  void Ricalcola(bool calcolaIva);
  void RiempiDaRiga(const QString& riga);
  DatiRegMultipla Dati() const;
  void AggiornaDescrizione(int riga);
  // "Registra P.N."
  void Registra();
  void CambiaGenere(int genere);

  QDateEdit* DateTimePickerT1;
  QLineEdit* EditT1;
  QLineEdit* EditT2;
  QCheckBox* CheckBox2;
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBox_iniz;
  QPushButton* Button_Inz;
  QPushButton* Button_Azz;
  QPushButton* Button_Sav;
  QPushButton* Button_Inc;
  QGroupBox* GroupBox4_Part;
  QGroupBox* GroupBox1_Contr;
  // Rows A to E.
  QCheckBox* Incluso[RigheRegMultipla];
  QLineEdit* Importo[RigheRegMultipla];
  QComboBox* Conto[RigheRegMultipla];
  QLineEdit* Codice[RigheRegMultipla];
  QLabel* DescrizioneCodice[RigheRegMultipla];
  QPushButton* ListaCodici[RigheRegMultipla];
  QPushButton* Scorciatoia[RigheRegMultipla];  // LabelA1i .. LabelE1i
  QLineEdit* EditB0;
  QDateEdit* DataRiga[RigheRegMultipla];     // D and E only (others null)
  QPushButton* CopiaData[RigheRegMultipla];  // LabelD1d, LabelE1d (others null)
  QCheckBox* CheckBoxPagD1;
  QCheckBox* CheckBoxPagE1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox_succ;
  QPushButton* Button_ae;
  QPushButton* Button_calc;
  QPushButton* JvXPButton1;

 private:
  int genere_ = 0;
};

}  // namespace qo
