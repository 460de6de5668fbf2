#pragma once

// The settings window of the retail sale and of the goods windows (TFormSysDet): the settings of
// one editor kind (warehouse/goods_settings/editor_settings.h) on four pages chosen from a tree or
// from a search, with a fifth page, the payments, reached only through the search. It lives
// above the cash journal, whose accounts and movement codes the payment page chooses.

#include "foundation/windows/modal_window.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// The command "Parametri" of the retail window (kind 1 or 3) and of the goods windows. Needs the
// right of the settings module; keeps the active cash-journal account as it was. After "OK" the
// settings take the window's values and the kind's file is written; after "Annulla" or closing
// nothing changes. True when the settings were confirmed and saved.
bool ApriParametriEditor(int tipo);

// --- Rules of the window, without widgets.

// The name of a grid column by its letter: "Codice" .. "U.M.", the category labels, "Costo",
// the labels of the twelve additional columns; any other letter an empty name.
QString NomeColonnaEditor(QChar lettera);
// A user is active unless its "Attivo" cell starts with "N" or "n" (an empty cell is active).
bool UtenteAttivoDaCella(const QString& cella);
// The account of a payment row: the number its cell starts with (two digits, three for an
// account above 99).
int ContoDaCella(const QString& cella);
// The cell of an account: its number (two digits), a blank and its description; empty for 0.
QString CellaConto(int conto);
// Page titles by page number (10, 20, 21, 22, 30).
QString TitoloPaginaParametriEditor(int pagina);

// One entry of the settings search: the setting's text and its page.
struct VoceRicercaParametri {
  QString testo;
  int pagina = 0;
};
// The entries whose upper-cased text contains the upper-cased search text, in order.
QList<VoceRicercaParametri> CercaParametri(const QList<VoceRicercaParametri>& indice,
                                           const QString& testo);

// The column personalisation copied by one settings window and pasted into another.
struct CopiaColonneEditor {
  bool presente = false;
  QString OrdineColonne;
  bool OrdineColonnePersOk = false;
  bool CalcolaColonneAggOk = false;
  std::array<QString, NumeroColonneAgg + 1> EtichettaColAgg;
  std::array<int, NumeroColonneAgg + 1> ArrotondColAgg{};
  std::array<QString, NumeroColonneAgg + 1> InizColAgg;
};
extern CopiaColonneEditor ColonneEditorCopiate;
// Back to the start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoFinestraParametriEditor();

class TFormSysDet : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormSysDet(int tipo, QWidget* genitore = nullptr);

  int Tipo;
  bool Confermato = false;

  // Left: the tree and the search.
  QTabWidget* PageControl2;
  QTreeWidget* TreeView1;
  QWidget* TabSheet4;
  QLineEdit* Edit_Cerca;
  QListWidget* ListBox_Cerca;
  // Right: the page title and the pages (tabs hidden).
  QLabel* Label_Pagina;
  QTabWidget* JvPageControl1;
  QWidget* TabSheet_10;
  QWidget* TabSheet_20;
  QWidget* TabSheet_21;
  QWidget* TabSheet_22;
  QWidget* TabSheet_30;

  // Page 10.
  platform::GruppoRadio* RadioGroup2;
  QCheckBox* CheckBox_gmz;
  QCheckBox* CheckBox_dig;
  QWidget* Panel_Storico;
  QCheckBox* CheckBox_Storico;
  QLabel* Label6;
  QLineEdit* DirectoryEdit1;
  QPushButton* ButtonSelCart;
  QPushButton* Button_CartDef;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QGroupBox* GroupBox_Elim;
  QCheckBox* CheckBox_Elim1;
  QCheckBox* CheckBox_Elim2;
  QCheckBox* CheckBox_Elim3;

  // Page 20.
  QLineEdit* Edit4;
  platform::GruppoRadio* RadioGroup1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit4;
  QGroupBox* GroupBox_Caratteri;
  QSpinBox* SpinEdit5;
  QSpinBox* SpinEdit6;
  QSpinBox* SpinEdit7;
  QGroupBox* GroupBox_Intestazione;
  QPlainTextEdit* Memo1;
  QPushButton* Button1;
  QGroupBox* GroupBox_Cortesia;
  QLineEdit* Edit5;
  QPushButton* Button_TabCost;

  // Page 21.
  QCheckBox* CheckBox_TpPag;
  QGroupBox* GroupBox_TpPag;
  platform::Griglia* StringGrid_TpPag;
  QPushButton* Button_cont1;
  QPushButton* Button_cMov1;
  QComboBox* ComboBox_TpPag;
  QComboBox* ComboBox_Conto;
  QLineEdit* Edit_Incasso;
  QPushButton* Button_Incasso;
  QLabel* Label_Incasso;
  QLineEdit* Edit_Prelievo;
  QPushButton* Button_Prelievo;
  QLabel* Label_Prelievo;
  QListWidget* CheckListBox1;
  QListWidget* CheckListBox2;

  // Page 22.
  QCheckBox* CheckBox_ClPers;
  QWidget* Panel_ClOrd;
  platform::Griglia* StringGrid_ClOrd;
  QPushButton* Button_ClSu;
  QPushButton* Button_ClGiu;
  QPushButton* Button_ClDef;
  QCheckBox* CheckBox32;
  platform::Griglia* StringGrid_ColAgg;
  QPushButton* BitBtn8;
  QPushButton* BitBtn9;

  // Page 30.
  QCheckBox* CheckBox_Ut;
  QGroupBox* GroupBox_Ut;
  platform::Griglia* StringGrid_Ut;
  QCheckBox* CheckBox1;
  platform::GruppoRadio* RadioGroup_Cat;
  QCheckBox* CheckBox_Pw;

  // Bottom.
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* Button_def2;
  QCheckBox* CheckBox27;
  QTextEdit* RichEdit1;

  // The controls from a group of settings, and back.
  void Riempi(const RecParametriEditor& p, bool utentiConPassword);
  void Leggi(RecParametriEditor& p, bool& utentiConPassword);
  // Shows a page by its number with its title.
  void MostraPagina(int pagina);
  int PaginaCorrente() const;
  // The settings search's index as the window stands.
  QList<VoceRicercaParametri> IndiceRicerca() const;
  // Applies the visibility rules.
  void AggiornaVisibilita();

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void Button_def2Click();
  void TreeView1Click();
  void Edit_CercaChange();
  void ListBox_CercaClick();
  void CheckBox27Click();
  void StringGrid_ClOrdClick();
  void Button_ClSuClick();
  void Button_ClGiuClick();
  void Button_ClDefClick();
  void StringGrid_ClOrdExit();
  void StringGrid_ColAggDblClick();
  void StringGrid_ColAggExit();
  void BitBtn8Click();
  void BitBtn9Click();
  void StringGrid_UtClick();
  void CheckBox1Click();
  void Button_cont1Click();
  void Button_cMov1Click();
  void Button_IncassoClick();
  void Button_PrelievoClick();
  void ComboBox_ContoChange();
  void Button_TabCostClick();
  void Button1Click();
  void ButtonSelCartClick();
  void Button_CartDefClick();

 protected:
  void FormShow() override;

 private:
  void RiempiOrdineColonne(const QString& ordine);
  void RiempiColonneAgg(const RecParametriEditor& p);
  void RicostruisciDigitaFinoA(int indice);
  QString OrdineDaGriglia() const;
  void SpostaColonna(int passo);
  void AggiornaPulsantiColonne();
  int ContoCombo() const;
  void AggiornaDescrizioniCodici();
  void ScriviFileRicerca() const;

  QList<QTreeWidgetItem*> nodi_;
  std::array<int, NumeroColonneAgg + 1> arrotond_{};
  // What the window does not show in this program, kept as read (the preview font).
  RecParametriEditor nascosti_;
};

}  // namespace qo
