#pragma once

// The access-control window "Controlli accessi al programma" (TFormDatiPassword): the
// administrator keeps the users with their names, passwords and notes, each user's state for
// every access module and partial accesses, the switch of user management, the three options
// and his own password, and shows, edits or deletes the access log. Nothing reaches the users
// table before "OK".

#include "foundation/users/users.h"
#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace qo::platform {
class Griglia;
}  // namespace qo::platform
class QTabWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

// The entry: loads the users, asks the administrator's password and shows the window.
void ApriControlloAccessi();

// "Libero" for "L", "Protetto" for "P", "No modifica" for "N", "Bloccato" for anything else.
QString NomeStatoAccesso(QChar lettera);
// The item of the " Stato " group for a state text: 0 "L", 1 "P", 3 "N", 2 anything else.
int IndiceStatoAccesso(const QString& stato);
// The state letter of the module (1..26) in a rights string; a blank for a missing position.
QChar LetteraModulo(const QString& diritti, int modulo);
// The rights string rebuilt from the 26 state texts: each one's first letter, "L" when empty.
QString DirittiDaStati(const QStringList& stati);
// The "Attivo S/" cell as typed: "S", "N" or empty after trimming and capitals.
QString NormalizzaAttivo(const QString& testo);
// A user from the cells of its grid row (Note, Nome Utente, Password, Attivo, Accessi
// parziali, Tipo Accesso) as "OK" stores it.
RecUtente UtenteDaCelle(const QStringList& celle);
// The administrator's new password when the old one is accepted and the two new ones agree
// (all trimmed and in capitals); otherwise the message to show.
bool VerificaCambioPassword(const QString& vecchia, const QString& nuova1, const QString& nuova2,
                            QString& password, QString& errore);

class TFormDatiPassword : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormDatiPassword(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet_Utente;
  QWidget* TabSheet_Accessi;
  QWidget* TabSheet_Vari;
  platform::Griglia* StringGrid1;
  platform::Griglia* StringGrid2;
  QLabel* Label_NomeUtente;
  platform::GruppoRadio* RadioGroup_Stato;
  QPushButton* Button_Liberi;
  QPushButton* Button_Bloccati;
  QLineEdit* Edit_Parziali;
  QListWidget* ListBox_Parziali;
  platform::GruppoRadio* RadioGroup_Accesso;
  QCheckBox* CheckBox_Escludi;
  QCheckBox* CheckBox_DocBloccati;
  QCheckBox* CheckBox_NoPassword;
  QCheckBox* CheckBox_Password;
  QLabel* Label_Vecchia;
  QLabel* Label_Nuova;
  QLineEdit* Edit_Vecchia;
  QLineEdit* Edit_Nuova1;
  QLineEdit* Edit_Nuova2;
  QCheckBox* CheckBox_Cancella;
  QPushButton* Button_Cancella;
  QPushButton* Button_Visualizza;
  QPushButton* Button_Modifica;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  int RigaUtente = 1;  // the user row the page "Accessi" shows

  void MostraDatiAccessi();
  void MemorizzaDatiAccessi();
  void AggiornaVisibilita();
  void EntraAccessi();
  void EsciAccessi();
  void EsciVari();
  void StringGrid2Click();
  void RadioGroup_StatoClick(int indice);
  void CompletaCellaUtenti(int riga, int colonna);
  void LarghezzeColonne();

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  int paginaPrecedente_ = -1;
};

}  // namespace qo
