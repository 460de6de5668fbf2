#pragma once

// The import window (`TFormImpDoc`, "Importa documento"): brings documents from files into
// the store of one document type. Its choices are a ParametriImportazioneDoc, filled into the
// controls in one routine and read back in another; the import itself is the driver's
// (document_import.h).

#include "einvoice/import/document_import.h"
#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormImpDoc : public FinestraModale {
  Q_OBJECT

 public:
  TFormImpDoc(int tipo, bool fatturaElettronica, QWidget* parent = nullptr);

  void CompilaParametri(const ParametriImportazioneDoc& p);
  ParametriImportazioneDoc LeggiParametri() const;
  // NumberBox_Anno: the year the documents are imported into.
  void ImpostaAnno(int anno);
  // The visibility rules of the controls that depend on the source and the archive choice.
  void AggiornaVisibilita();

  // Imports one file (a given one, or those chosen with the file dialog when empty); returns
  // how many documents were imported.
  int EseguiImportazione(const QString& file, const QString& rifSdi = QString(),
                         const QString& dataMail = QString());
  // The automatic runs: mode 1 the certified-mail lists, mode 2 the off-line list.
  int ImportaListe(int modo, bool conConferma);

  int tipo() const { return tipo_; }
  const AlberoXmlRicevuto& Albero() const { return albero_; }

  platform::GruppoRadio* RadioGroup_EDI;
  platform::GruppoRadio* RadioGroup1;
  platform::GruppoRadio* RadioGroup2_DataDoc;
  platform::GruppoRadio* RadioGroup_DaDoc;
  platform::GruppoRadio* RadioGroup3;
  platform::GruppoRadio* RadioGroup4;
  platform::GruppoRadio* RadioGroup5;
  platform::GruppoRadio* RadioGroup_PV;
  QSpinBox* NumberBox_Anno;
  QLabel* Label_Num;
  QLabel* Label_Dupl;
  QLabel* Label_FatturePA;
  QDateEdit* DateTimePicker1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox_Arch;
  QCheckBox* CheckBox_DscrLung;
  QCheckBox* CheckBox_GestFdiff;
  QCheckBox* CheckBox_CpXml;
  QCheckBox* CheckBox_SpXml;
  QCheckBox* CheckBox_Bloc;
  QCheckBox* CheckBox_Contab;
  QCheckBox* CheckBox_EAN;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* BitBtn1;  // "Leggi e Importa"
  QPushButton* BitBtn2;  // "Chiudi"
  QPushButton* BitBtn3;  // "Help"
  QPushButton* Button2;
  QPushButton* JvXPButton5;
  QPushButton* Button_SavPar;
  QPushButton* Button_Def;
  QPushButton* BitBtn_ImpCsv;
  QTabWidget* PageControl1;
  QPlainTextEdit* TreeView1;
  QLabel* Panel_File;
  QString paginaHelp;

 public slots:
  void BitBtn1Click();
  void Button_SavParClick();
  void Button_DefClick();

 protected:
  // Files dropped on the window are imported one by one.
  void dragEnterEvent(QDragEnterEvent* evento) override;
  void dropEvent(QDropEvent* evento) override;

 private:
  QString CartellaImportazione() const;
  int tipo_;
  bool fatturaElettronica_;
  QString ultimoFile_;
  AlberoXmlRicevuto albero_;
};

// The local files (not folders) named by dropped data.
QStringList FileTrascinati(const QMimeData* dati);

}  // namespace qo
