#pragma once

// The support log window "Hot Line" (TFormHotLine): the log of one customer, a new
// intervention recorded with the defaults of the customer's card, the log corrected in place,
// the customer's minute account, and the summary of all customers built or deleted.

#include "foundation/windows/modal_window.h"
#include "office/support/support_log_records.h"
#include "office/support_log.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qo {

namespace platform {
class GruppoRadio;
class Griglia;
}  // namespace platform

// The items of the radio group " Tipo " and the code each stands for.
const QStringList& VociTipoHotLine();
int CodiceVoceTipoHotLine(int indice);
int IndiceTipoHotLine(int tipo);
// The phrases of the notes list.
const QStringList& FrasiHotLine();

// The type that a description picked from "NomeInHL" sets (with the duration as a number): -1
// when it leaves the type as it is. scaduta tells that the description asks the expiry.
int TipoDaDescrizioneHotLine(const QString& descrizione, int durata, bool& scaduta);
// "Scaduta": true when the minutes left may expire at the working date: a renewal expiry
// exists, the working date is later than it less 15 days, and more than 0.1 minutes are left.
bool ScadutaConsentitaHotLine(const TotaliMinutiHotLine& totali, double dataLavoro);
// The date text of a double click on column 2: the previous year's digits turned into the
// working year's.
QString DataDaDoppioClicHotLine(const QString& data, int annoLavoro);
// The totals as the registry's services hand them to the customer card: tipo the type of the
// last assistance, numero the calls, secondi the minutes supplied and secondiDisponibili the
// minutes bought and given (in seconds, as the card writes minutes:seconds), residuo the
// minutes left, codice the last assistance, dataRiferimento the renewal's expiry, importi the
// supplied, purchased, given and expired minutes, then previous, allowances, free, charged and
// the last year's.
TotaliHotLine TotaliPerSchedaHotLine(const TotaliMinutiHotLine& t);

class TFormHotLine : public FinestraModale {
  Q_OBJECT

 public:
  TFormHotLine(int modo, int tipo, const QString& descrizione, const QString& codice,
               const QString& programma, const QString& consulente, QWidget* genitore = nullptr);

  int Modo() const { return modo_; }
  bool Riporta() const { return riporta_; }
  platform::ModelloGriglia& Tabella();

  void PreparaHotLine();
  void AbilitaModificaHotLine(bool modifica);
  void MostraTotaliHotLine();
  bool InserisciInterventoHotLine();
  bool PreparaScadutaHotLine();
  // The type chosen in " Tipo " (its code).
  int TipoScelto() const;
  void ImpostaTipo(int tipo);

  QTabWidget* PageControl1;
  QTabWidget* PageControl2;
  QWidget* TabSheet_Cod;
  QWidget* TabSheet_Ins;
  QWidget* TabSheet_Tot;
  QLineEdit* Edit_Nome;
  QPushButton* Button_TabNome;
  QLineEdit* Edit_Data;
  QPushButton* Label_Durata;
  QLineEdit* Edit_Durata;
  QPushButton* Button_ZeroDurata;
  QComboBox* ComboBox_Gratis;
  QPushButton* Button_GratisDurata;
  QLabel* Label_GratisPerc;
  QLineEdit* Edit_NTel;
  QPushButton* Button_ZeroTel;
  QLineEdit* Edit_Consulente;
  QPushButton* Button_TabConsulente;
  QLineEdit* Edit_Programma;
  QPushButton* Button_TabProgramma;
  QLineEdit* Edit_Note;
  QPushButton* Button_TabNote;
  QPushButton* Button_CancNote;
  platform::GruppoRadio* RadioGroup_Tipo;
  QPushButton* Button_Mail;
  QPushButton* Button_Scaduta;
  QPushButton* Button_CancRigaIns;
  QPushButton* Button_CancRigaTot;
  QListWidget* ListBox_Frasi;
  std::vector<QPushButton*> Button_Frasi;  // the eleven phrases, then the one that empties
  std::vector<QLabel*> Label_Totali;       // the lines of the "Totali" page, in order
  QPushButton* Button_Tp5;
  QPushButton* Button_Riepilogo;
  QPushButton* Button_CancRiepilogo;
  QCheckBox* CheckBox_Inversa;
  QCheckBox* CheckBox_Modifica;
  QPushButton* Button_Colonne;
  QPushButton* Button_InserisciRiporta;
  QPushButton* Button_TeleassRiporta;
  QPushButton* Button_SalvaRiporta;
  QPushButton* Button_Annulla;
  platform::Griglia* StringGrid1;

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void AdattaColonne();
  void AggiungiFrase(const QString& frase);
  void ScegliNome();
  void ScegliTabella(const QString& titolo, const QString& tabella, QLineEdit* casella);
  void DoppioClicTabella(int riga, int colonna);
  void CancellaRigaCorrente();
  void Concludi();
  void AggiornaTeleass();
  bool SalvaERiporta();

  int modo_;
  int tipoDefault_;
  QString descrizione_, codice_, programma_, consulente_;
  bool riporta_ = false;
  bool modifica_ = false;
  int larghezzaColonne_ = 0;
  QStringList buffer_;
  QStringList lettoAllApertura_;
};

}  // namespace qo
