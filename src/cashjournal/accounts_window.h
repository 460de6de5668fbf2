#pragma once

// The accounts list (TFormpConti, "Lista conti") and the account chooser (TFormpScCont,
// "Scelta Conto Attivo"), with the rules they follow as plain functions.

#include "cashjournal/journal_files.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qo {

// One row of the accounts list as the grid shows it: "N.", "Descrizione", "=Cto", "Cod.",
// "S/N.".
struct RigaListaConti {
  QString Numero;
  QString Descrizione;
  QString Condiviso;
  QString Codice;
  QString Stato;
};

// The kind letter of an account from its kind of codes (0 cash, 1 bank, 2 personal) and the
// single-card mark.
QChar LetteraTipoConto(int tipoCodici, bool schedaUnica);
// The rows of the grid read from "Conti.Dat" (account n in row n - 1).
QList<RigaListaConti> RigheListaConti(const QList<RecContoPn>& conti);
// The lines of "Conti.Dat" for the rows: rows up to the last one with a description, each as
// its account: its kind letter (C when none), "S" when the state is blank or starts with "S",
// its number; the shared account only for personal kinds when it reads as 1..999 and is not
// the row's own number.
QStringList RigheFileConti(const QList<RigaListaConti>& righe);
// Rewrites "Conti.Dat" from the rows; false, with "Nel salvataggio dei conti" shown, when it
// cannot be written (the file then stays as it was).
bool SalvaConti(const QList<RigaListaConti>& righe);

// The items of the list whose upper-cased text holds the upper-cased search (all when empty).
QStringList FiltraVociConti(const QStringList& voci, const QString& ricerca);

// The account list, its search and the two quick-account buttons that the account choices share
// (the active account's choice and the card chooser): the hidden list of every account
// (ComboBox1_Let), the list shown (ComboBox2_Vis), the search "Cerca ..." with its "X" and the
// count of the accounts shown, and the group of the two quick buttons, each with its "<" that
// sets it to the account chosen.
struct ContiConRicerca {
  QComboBox* ComboBox1_Let;
  QComboBox* ComboBox2_Vis;
  QLineEdit* Edit2;
  QPushButton* Button_Azz;
  QLabel* Label2_Vis;
  QPushButton* JvXPButton_t1;
  QPushButton* JvXPButton_t2;
  QPushButton* JvXPButton_a1;
  QPushButton* JvXPButton_a2;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla
  QPushButton* BitBtn3;  // Help

  // Creates the controls in the window; gives the group of the quick buttons (captioned
  // titoloTasti, the two buttons showing testoTasti until they are filled).
  QGroupBox* CreaContiConRicerca(QWidget* finestra, int larghezzaElenco, const QString& titoloTasti,
                                 const QString& testoTasti);
  // Shows the accounts whose text holds the search, the first one chosen, and their count;
  // with aggiornaRicerca the search shows only while one is typed or there is more than one
  // account.
  void FiltraConti(bool aggiornaRicerca);
  // The button panel "Help", "OK" (the default button), "Annulla" of the window.
  QWidget* CreaPannelloScelta(FinestraModale& finestra);
};

class TFormpConti : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpConti(QWidget* genitore = nullptr);

  platform::Griglia* StringGrid1;
  QRadioButton* RadioButton1;  // Cassa
  QRadioButton* RadioButton2;  // Banca
  QRadioButton* RadioButton3;  // Personali
  QCheckBox* CheckBox1;        // Scheda unica
  QCheckBox* CheckBox2;        // Conto Attivo (Visualizza)
  QLabel* Label_Condiv;
  QLabel* Label2;
  QLabel* Label_Help;
  QPushButton* SpeedButton1;  // Cancella
  QPushButton* BitBtn1;       // OK
  QPushButton* BitBtn2;       // Annulla
  QPushButton* BitBtn3;       // Stampa
  QPushButton* BitBtn4;       // Help
  QComboBox* ComboBox_Trova;
  QPushButton* Button_Trova;
  QPushButton* Button_succ;

  bool Modificato = false;
  bool Salvato = false;

  // The grid rows 1 .. 999 as rows of the list.
  QList<RigaListaConti> Righe() const;
  void MostraRiga();
  void CambiaTipo();
  void SpeedButton1Click();
  bool Salva();
  void BitBtn1Click();

 protected:
  void done(int esito) override;

 private:
  void CaricaGriglia();
  void MostraHelpColonna(int colonna);
  bool mostrando_ = false;
  bool chiudendo_ = false;
};

class TFormpScCont : public FinestraModale, public ContiConRicerca {
  Q_OBJECT

 public:
  TFormpScCont(QWidget* genitore, bool titoloScelta);

  bool Scelto = false;
  int ContoTasto[2] = {0, 0};

  void Filtra();
  void AggiornaTasti();
  void BitBtn1Click();
  void TastoRapido(int n);
  void AggiornaTasto(int n);
};

}  // namespace qo
