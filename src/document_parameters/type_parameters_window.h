#pragma once

// The parameters window of a document type and series "Parametri Documento" (TFormSysFat):
// eighteen pages chosen from a tree of groups or found through a search box, each control
// showing one parameter of the type's parameter file, the mail text of the type on page 13.
// The controls are described by a table (page, kind, object name, caption, parameter), filled
// from the parameter set in one routine and read back in another; the rules of which control
// shows and which is enabled are document_parameters/type_parameter_rules.h.

#include "document_parameters/type_parameter_rules.h"

#include <QDialog>
#include <QString>

#include <map>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qo {

namespace platform {
class Griglia;
}

class TFormSysFat : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSysFat(int tipoDocumento, QWidget* genitore = nullptr);

  // Every control from the parameter set and the mail text, and back.
  void MostraParametri();
  void LeggiParametri();
  // The per-type and dependency rules applied to the controls.
  void ApplicaRegole();
  // Shows a page; false for a page the window does not have.
  bool AttivaPagina(int pagina);
  int PaginaAttiva() const;
  // The path label's text.
  QString TestoPercorso() const;
  // The search index: one entry per caption of a visible control.
  std::vector<VoceRicerca> IndiceRicerca();
  // The state the rules gave a control (shown and enabled when the rules leave it alone).
  StatoControllo Stato(const QString& nome) const;

  // Loads the mail text of a file into page 13 (subject and body; with tutto the Cc and Ccn
  // too) and writes page 13 into a mail text file with the given "To".
  void CaricaTestoEmail(const QString& file, bool tutto);
  bool ScriviTestoEmail(const QString& file, const QString& destinatari);

  QTreeWidget* TreeView1;
  QLabel* Label_Percorso;
  QLineEdit* Edit_Cerca;
  QListWidget* ListBox_Cerca;
  QStackedWidget* JvPageControl1;
  QTextEdit* RichEdit_Help;
  QTextEdit* RichEdit_Email;
  platform::Griglia* GrigliaDatiAggiuntivi;
  platform::Griglia* GrigliaDatiFE;
  platform::Griglia* GrigliaOrdineColonne;
  platform::Griglia* GrigliaColonneAgg;
  bool ok = false;
  bool modificato = true;  // the search index is rebuilt at the next search

 public slots:
  void TreeView1Click(QTreeWidgetItem* nodo);
  void Edit_CercaChange();
  void ListBox_CercaClick();
  void BitBtn_OkClick();
  void BitBtn_AnnullaClick();
  void BitBtn_HelpClick();
  void BitBtn_ImportaClick();
  void BitBtn_RipristinaClick();
  void Button_ContabilizzaClick();
  void Button_RegimeForfettarioClick();
  void Button_AssegnaDatiDefClick();
  void Button_FilClick();
  void Button_RicavaRisposteClick();
  void Button_CopiaClick(bool datiAggiuntivi);
  void Button_IncollaClick(bool datiAggiuntivi, bool unisci);
  void Button_LeggiEmailClick();
  void Button_SalvaEmailClick();
  void Button_CopiaFormuleClick();
  void Button_IncollaFormuleClick();
  void Button_CopiaColonneClick();
  void Button_IncollaColonneClick();
  void Button_OrdineInizialeClick();
  void SpostaOrdineColonna(bool su);
  void Button_ModificaModuloClick(int n);
  void Button_SfogliaModuloClick(int n);
  void NotaCreditoClick();
  // The answer of the current row of page 12 (datiAggiuntivi) or 14 from the answers table.
  void ScegliRisposta(bool datiAggiuntivi);
  void Button_TabellaDatiAggClick();
  // "Avvisare se vuoto:" for the current row: shown while the row has a label; choosing writes
  // "S" or blank into its fourth column.
  void MostraAvviso(bool datiAggiuntivi);
  void ImpostaAvviso(bool datiAggiuntivi, bool avvisa);

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  // The grids' column widths follow the window's width.
  void DimensionaColonne();
  void CostruisciPagine();
  void CostruisciAlbero();
  void RiempiElenchiColonne();
  void RiempiOrdineColonne(const QString& ordine, bool personalizzato);
  void LeggiColonneAggiuntive();
  void AggiornaEtichetteGruppi();
  int ValoreControllo(const QString& nome) const;
  QString Titolo(const QString& nome) const;

  int tipo_;
  ContestoParametri contesto_;
  StatiControlli stati_;
  std::map<QString, QFormLayout*> righe_;  // the page form of each control of the table
  QString destinatariEmail_;               // the "To" of the type's mail file when opened
  std::vector<VoceRicerca> indice_;
  bool dentroRegole_ = false;
};

// Opens the parameters window of a type for the current series; true when the person left
// with "OK" and the parameters were saved.
bool ApriParametriDocumento(int tipoDocumento);

}  // namespace qo
