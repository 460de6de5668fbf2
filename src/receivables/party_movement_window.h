#pragma once

// The registration of a free movement of money with a customer or a supplier, not tied to a
// stored document (TFormPagDoc, "Registra Movimento"): up to two cash-journal registrations
// and one movement on the party's statement of account, on the side the person chooses.

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

struct ELEM;
struct RecArchivio;
namespace platform {
class GruppoRadio;
}

// What the window posts, read from its controls.
struct MovimentoCliFor {
  bool cliente = true;
  RecArchivio* archivio = nullptr;
  ELEM* elemento = nullptr;
  QString nome;          // the party's name (its first field)
  QString riferimento;   // "Riferimento"
  int bollettario = 0;   // the series index of "bollettario"
  int annoDoc = 0;       // the year of the referenced document: the working year
  int giorno = 0, mese = 0, anno = 0;
  QString importo;       // "importo" as typed
  QString descrizione;   // the movement's description
  bool primaNota = false;
  QString conto1, codice1, importo1;  // account item ("04  Banca"), code, amount
  bool secondoConto = false;
  QString conto2, codice2, importo2;
  bool estrattoConto = false;
  bool inDare = false;   // " Riporta ": "in dare" (else "in avere")
};

// "Cliente: " or "Fornitore: " + the name.
QString RigaParteMovimento(const MovimentoCliFor& m);
// The journal description: "F. " + the reference (one digit 1-9 with a leading 0) + "(" +
// description + ")" when a reference is given, else the description; then " " + the party
// line.
QString DescrizionePrimaNotaMovimento(const MovimentoCliFor& m);
// The statement side that "come prima nota" takes from code 1: true ("in dare") unless the
// code, trimmed and upper-cased, starts with "E".
bool InDareDaCodice(const QString& codice);
// Posts the movement: account 1 and account 2 registrations, then the statement movement.
// False when a posting reported a failure (nothing is rolled back).
bool PostaMovimentoCliFor(const MovimentoCliFor& m);

class TFormPagDoc : public FinestraModale {
  Q_OBJECT

 public:
  TFormPagDoc(RecArchivio* archivio, ELEM* elemento, bool cliente);

  QLabel* Label4 = nullptr;  // the party line
  QLineEdit* Edit1 = nullptr;
  QComboBox* ComboBox_boll = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QPushButton* Button1 = nullptr;  // "Scegli"
  QCheckBox* CheckBox_pn1 = nullptr;
  QComboBox* ComboBox_pn1 = nullptr;
  QLineEdit* Edit_pn1 = nullptr;
  QLineEdit* Edit2_pn1 = nullptr;
  QCheckBox* CheckBox_pn2 = nullptr;
  QComboBox* ComboBox_pn2 = nullptr;
  QLineEdit* Edit_pn2 = nullptr;
  QLineEdit* Edit2_pn2 = nullptr;
  QCheckBox* CheckBox2 = nullptr;  // "Aggiorna Estratto Conto"
  platform::GruppoRadio* RadioGroup1 = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // "come prima nota"
  QCheckBox* CheckBox1 = nullptr;  // "Consenti Modifica"
  QCheckBox* CheckBox_Vs = nullptr;
  QPushButton* BitBtn_Scad = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // "Annulla"

  bool Confermato = false;
  int ConteggioConversioni = 0;

  MovimentoCliFor Movimento() const;
  void AggiornaVisibilita();
  void RegolaComePrimaNota();
  void Edit2Exit();
  void BitBtn1Click();
  void Button1Click();

 private:
  RecArchivio* archivio_;
  ELEM* elemento_;
  bool cliente_;
  bool contiCaricati_ = false;
  void CaricaConti();
  void ApplicaTipo(const QString& valore);
};

// The window for a customer (tipo 1) or a supplier (any other value); true when the person
// confirmed and the postings were made.
bool RegistraMovimentoCliFor(int tipo);

}  // namespace qo
