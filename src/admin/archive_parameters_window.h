#pragma once

// The registry parameters window ("Parametri Archivio"): a tree of pages and an option
// search on the left, the page of options and a help box on the right. It edits a copy of
// the registry's options; the caller stores them only after "OK".

#include "admin/archive_parameters_rules.h"
#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qo {

// The memo file of the option search back to "not yet settled" for the run.
void AzzeraStatoParametriArchivio();
// The path title of a page code ("Automatismi -> Controllo"), empty for an unknown code.
QString TitoloPaginaParametriArchivio(int codice);
// The help page of a page code.
QString HelpPaginaParametriArchivio(int codice);

class TFormSysArc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormSysArc(RecArchivio* archivio, QWidget* genitore = nullptr);

  // The values into the controls, and back; caricati are kept as the values the window was
  // loaded from.
  void CaricaValori(const REC_DATILOC& valori);
  REC_DATILOC LeggiValori() const;
  const REC_DATILOC& ValoriCaricati() const { return caricati_; }
  // Shows and hides the controls by the values shown.
  void AggiornaVisibilita();
  bool AttivaPaginaCodice(int codice);
  int PaginaAttiva() const;
  // The option search index: every option (pieno) or only those shown.
  QStringList CostruisciIndiceCerca(bool pieno) const;
  // The control of an option (by object name), null when none.
  QWidget* Controllo(const QString& nome) const;

  QTreeWidget* TreeView1;
  QLineEdit* Edit_Cerca;
  QListWidget* ListBox_Cerca;
  QLabel* Label_cf;
  QStackedWidget* JvPageControl1;
  QTextEdit* RichEdit1;
  QCheckBox* CheckBox27;
  QPushButton* Button_def2;
  QSplitter* Splitter1;
  bool ok = false;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void Button_def2Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button_DtFiscClick();
  void TreeView1Click(QTreeWidgetItem* nodo);
  void Edit_CercaChange();
  void ListBox_CercaClick();
  void CheckBox27Click();
  void MostraInfo(int n);

 protected:
  void FormShow() override;
  void done(int risultato) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CostruisciAlbero();
  void AggiornaEtichette();
  RecArchivio* archivio_;
  FattiParametriArchivio fatti_;
  REC_DATILOC caricati_;
  std::map<QString, QWidget*> controlli_;
  std::map<int, QWidget*> pagine_;
  QLabel* etichetteFile_ = nullptr;
  QStringList interne_;
  QString paginaHelp_;
};

}  // namespace qo
