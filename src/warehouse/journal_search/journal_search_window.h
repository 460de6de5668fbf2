#pragma once

// The warehouse journal search window (TFormPnMric, "Movimentazione Servizi - Ricerca"): the
// period and the filters (page "Seleziona"), the totals and analyses (page "Totali"), the
// print (page "Stampa"), the grid of the movements found with its tools, the correction of a
// listed movement ("Modifica Reg."), the copy of the listed articles to an article list and
// the saved search parameters.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/journal_search/journal_search_output.h"

#include <QDate>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

// The period of the last closing of the window while the program runs (null before the
// first opening).
extern QDate DataDaRicercaPnota;
extern QDate DataARicercaPnota;
void AzzeraStatoRicercaPnota();

class TFormPnMric : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormPnMric(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  // Page "Seleziona".
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QComboBox* ComboBox_Per;
  QToolButton* Label7_gg;
  QToolButton* Label7_mm;
  QToolButton* Label7_aa;
  QPushButton* Button_inz;
  QPushButton* Button_ug;
  QPushButton* Button_InzDoc;
  QCheckBox* CheckBox8;
  QSpinBox* SpinEdit2;
  QLabel* Label7;
  QSpinBox* SpinEdit3;
  QCheckBox* CheckBox10;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox12;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox9;
  QCheckBox* CheckBox13;
  QCheckBox* CheckBox17;
  QCheckBox* CheckBox18;
  QCheckBox* CheckBox19;
  QCheckBox* CheckBox26;
  QCheckBox* CheckBox27;
  QCheckBox* CheckBox28;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBox_ttAcqu;
  QCheckBox* CheckBox_ttVend;
  QToolButton* Label3;
  QToolButton* Label4;
  // The kind boxes 0..5, 6, 7, 12, 13 (kept hidden).
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox22_p;
  QCheckBox* CheckBox23_p;
  QCheckBox* CheckBox22_m;
  QCheckBox* CheckBox23_m;
  QCheckBox* CheckBox_idz;
  QCheckBox* CheckBox01_01;
  QCheckBox* CheckBox_Iva;
  QCheckBox* CheckBox21;
  QComboBox* ComboBox4;
  QCheckBox* CheckBox25;
  QCheckBox* CheckBox30;
  QPushButton* BitBtn1;
  // Page "Totali": its labels are found by name (Label11 .. Label54).
  QCheckBox* CheckBox29;
  QPushButton* BitBtn3;
  // Page "Stampa".
  QListWidget* CheckListBox1;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox14;
  QCheckBox* CheckBox15;
  QCheckBox* CheckBox16;
  QCheckBox* CheckBox20;
  QSpinBox* SpinEdit4;
  QCheckBox* CheckBox31;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  // Under the pages.
  platform::Griglia* JvSg;
  QTextEdit* RichEdit1;
  QCheckBox* CheckBox24;
  QLabel* Label45;
  QPushButton* BitBtn2;  // "Ricerca"
  QPushButton* Button_Mod;
  QPushButton* Button_Ordina;
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QPushButton* Button_CpSu;
  QPushButton* JvXPButton5;
  QPushButton* JvXPButton6;
  QPushButton* Button_calc;
  QPushButton* BitBtn6;

  // The journal-row editor that "Modifica Reg." opens (index, year; true when the row was
  // changed and left in RecPnotaCorrente).
  std::function<bool(int indice, int anno)> ModificaRiga;

  // The result of the last search, which the grid shows.
  RisultatoRicercaPnota Risultato;
  bool RigaTotaliOk = false;
  bool TrovatoOk = false;
  int RigheTrovate = 0;

  // tipoDoc: the document type the search is opened for (see ApriRicercaPnotaMagazzino).
  void Prepara(const QString& codice, const QString& cliFor, bool conPredefiniti,
               std::optional<int> tipoDoc = std::nullopt);
  void BitBtn2Click();
  void Button_ModClick();
  void StampaRicercaPnota();
  void CopiaArticoliSuLista();
  void SalvaParametriRicercaPnota();
  void CaricaParametriRicercaPnota();
  void MostraControlliFiltro();
  void MostraTotaliPnota();
  void AggiornaPulsanteModifica();
  ParametriCercaPnota LeggiFiltri() const;
  ParametriSalvatiPnota LeggiParametri() const;
  void MostraParametri(const ParametriSalvatiPnota& p);
  // The filled rows of the grid (from row 1 while column 0 or 1 is not blank).
  int RigheRiempite() const;

 protected:
  void FormShow() override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void ImpostaTitoliGriglia(bool raggruppato, int colonnaGruppo);
  void MostraRisultato();
  void TuttiTipiClick(bool carichi);
  void InvertiTipiClick(bool carichi);
  void SpeedButtonClick(int filtro);
  void ColoraCellaPnota(int colonna, int riga, platform::AspettoCella& aspetto) const;
  void MostraMenuColonne(const QPoint& punto);
  void CaricaAiutoColonna();
  QCheckBox* CasellaTipo(int tipo) const;

  bool modificaAbilitata_ = true;
  bool modificaVisibile_ = false;
  bool cercata_ = false;
  int rigaTrovata_ = -1;
  int colonnaTrovata_ = -1;
};

// The document type whose VAT-inclusive prices setting starts "IVA compresa" when the search
// opens with the defaults: tipoDoc, the type of the document the caller works on (the edited
// document, the goods loading's purchase delivery notes, the retail sale, ...); a caller
// outside any document passes none and gets the sales invoices, the type the main window
// makes current whenever it renames its menus, after every command.
int TipoDocRicercaPnota(std::optional<int> tipoDoc);

// Opens the search as RicercaPnotaMagazzino asks (the articles archive there and the rights
// on module 12). With the defaults, "IVA compresa" starts from the VAT-inclusive prices setting
// of TipoDocRicercaPnota(tipoDoc).
void ApriRicercaPnotaMagazzino(const QString& codice, const QString& cliFor, bool conPredefiniti,
                               std::optional<int> tipoDoc = std::nullopt);

}  // namespace qo
