#pragma once

// The system settings window "Dati di Sistema": a tree of pages on the left, the page chosen
// on the right, "OK" to store and save, "Annulla" to reload the files. The settings of the
// pages are described by a table (control, caption, kind, setting), filled from the settings
// in one routine and read back in another.

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qo {

// The path name of a page code ("Salvataggio (backup)"), empty for an unknown code.
QString NomePercorsoPagina(int codice);
// The caption of a page's tab ("50-Salvat").
QString TitoloPagina(int codice);
// The help page of a page code ("utilita/dati_sistema/backup_dts.html"), empty when none.
QString PaginaHelpCodice(int codice);

// The nodes of the tree for a mode: (text, code, child of the last top node); the page
// selected first is the one marked.
struct NodoPagina {
  QString testo;
  int codice;
  bool figlio;
  bool selezionato;
};
std::vector<NodoPagina> NodiAlberoPagine(int modo);

// True when a backup destination that is on is due (today's key at least its last key plus
// its interval); "# " when, beside that, the periodic backup and the backup at exit are on.
bool SalvataggioScaduto();
QString PrefissoSalvataggioScaduto();

// The help panel's switch of the settings windows: kept for the rest of the run of the
// program and applied again at the next opening (AzzeraStatoAmministrazione resets it).
extern bool HelpDatiSistemaVisibileOk;

class TFormDatSys : public QDialog {
  Q_OBJECT

 public:
  explicit TFormDatSys(int modo, QWidget* genitore = nullptr);

  // Every control from the settings, and back.
  void CaricaDatiSistemaForm();
  void SalvaDatiSistemaForm();
  // Enabled and visible states of the controls that depend on others.
  void AggiornaStatoControlli();
  // Shows the page of the code; false for an unknown code.
  bool AttivaPaginaCodice(int codice);
  int PaginaAttiva() const;

  QTabWidget* PageControl2;
  QTreeWidget* TreeView1;
  QLineEdit* Edit_Cerca;
  QListWidget* ListBox_Cerca;
  QListWidget* ListBox_CercaInt;
  QLabel* Label_cf;
  QStackedWidget* JvPageControl1;
  QCheckBox* CheckBox_AttPar;
  QTextEdit* RichEdit1;
  QCheckBox* CheckBox27;
  bool ok = false;

 public slots:
  void TreeView1Click(QTreeWidgetItem* nodo);
  void BitBtn1Click();
  void BitBtn2Click();
  void Button_defClick();
  void BitBtn4Click();
  void CheckBox27Click();
  void Button_IngrClick();
  // The options search: the index of the window's captions (all of them with pieno, else only
  // those of the controls shown), the search on every change of the phrase, and the jump to
  // the page of a result.
  QStringList CostruisciIndiceCerca(bool pieno) const;
  void CercaOpzione();
  void VaiAOpzioneTrovata();
  // Info text n of the window into the help panel, only while the panel is on.
  void MostraInfoParametro(int n);
  // "Assegna valori iniziali" of the fiscal printer's payments.
  void Button3Click();
  // "Ripristina il colore di Default" of the table colours.
  void Button_ColDefClick();
  // The colour dialog on a colour panel; the panel takes the colour chosen.
  void PannelloColoreClick(const QString& nome);
  // "Inizializza" and "Azzera" of the accounts of issued invoices.
  void Button_InizClick();
  void Button_AzzClick();

 private:
  void CostruisciAlberoPagine(int modo);
  // The controls of the pages that are more than one setting per control.
  void CostruisciSottoMenu(QWidget* pagina, QFormLayout* modulo);
  void CostruisciCassa(QWidget* pagina, QFormLayout* modulo);
  void CostruisciInterfaccia(QWidget* pagina, QFormLayout* modulo);
  void CostruisciFattureEl(QWidget* pagina, QFormLayout* modulo);
  void CostruisciContiFatture(QWidget* pagina, QFormLayout* modulo);
  // The rows of page 72 from a posting-parameter list, and back.
  void RiempiContiFatture(const QString& lista);
  QString LeggiContiFatture() const;
  void CaricaPagineComposte();
  // Stores them; campoErrato takes the caption of the first number that did not parse.
  void SalvaPagineComposte(QString& campoErrato);
  void AggiornaPagineComposte(bool modifica);
  void done(int risultato) override;

  // The index of the search (Memo_Cerca) and whether a refresh made it out of date.
  QStringList Memo_Cerca;
  bool indiceCercaSporco = true;
  QWidget* Pagina(int codice) const;
};

// Opens the window: mode 0 the whole tree, 1 the network tree on "Cartelle", 2 the network
// tree on "Multiutenza", any other the fiscal printer page alone. True when the person left
// with "OK" and the settings were saved.
bool ApriDatiSistema(int modo);

}  // namespace qo
