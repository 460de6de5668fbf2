#pragma once

// The received e-invoice window (`TFormAcqXml`, "Dati relativi all’emissione e archiviazione
// del documento"): shows and edits the acquisition record of the current purchase document
// (received_invoice_data.h), its three phases with their files and dates. Only "Salva", or
// "Si" to the closing question, writes the record.

#include "einvoice/import/received_invoice_data.h"
#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace qo {

// The validation data kept between documents while the program runs (date and file).
extern QString MemoriaValidazioneData;
extern QString MemoriaValidazioneFile;
void AzzeraStatoFinestraAcquisti();

class TFormAcqXml : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormAcqXml(QWidget* parent = nullptr);

  void CompilaDati(const RecDatiAcqXml& r);
  RecDatiAcqXml LeggiDati() const;
  void AggiornaPannelli();
  // The window on a document: prepared, shown modally, the record written when saved.
  bool Esegui(const Documento& doc);

  QCheckBox* CheckBox_Fs1;
  QLineEdit* Ed_Fs1_Progr;
  QLineEdit* Ed_Fs1_Numr;
  QLineEdit* Ed_Fs1_Data;
  QLineEdit* Ed_Fs1_RagSoc;
  QCheckBox* CheckBox_Fs2;
  QLineEdit* Ed_Fs2_File;
  QCheckBox* CheckBox_Xml;
  QCheckBox* CheckBox_Fs5;
  QLineEdit* Ed_Fs5_File;
  QLineEdit* Ed_Fs5_Data;
  QLineEdit* Ed_Dir_Att;
  QPushButton* Button_Agg1;
  QPushButton* Button_Sel2;
  QPushButton* Button_Vis2;
  QPushButton* Button_Sel5;
  QPushButton* Button_Vis5;
  QPushButton* Button_Copia5;
  QPushButton* Button_Incolla5;
  QPushButton* Button_Cartella;
  QPushButton* Button_Help;
  QPushButton* Button_Salva;
  QPushButton* Button_Chiudi;
  QWidget* GroupBox_Fs1;
  QWidget* GroupBox_Fs2;
  QWidget* GroupBox_Fs5;
  // The information text of the field under the mouse (numbered by the field's tag).
  QTextEdit* RichEdit_Info;

 protected:
  void done(int esito) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  // The file chosen for phase 2 or 3, copied into the year folder; its bare name, or empty.
  QString ScegliECopia(const QString& titolo, const QString& cartella);
  Documento doc_;
  QString record_;
  QString cartellaAnno_;
  RecDatiAcqXml immagine_;
  bool salvato_ = false;
  bool chiudiSenzaDomanda_ = false;
};

extern TFormAcqXml* FormAcqXml;

// The window on a document.
bool ApriDatiAcquistoXml(const Documento& doc);
// A validation file chosen from a folder and copied into the e-invoice folder of the year (the
// window's document's); its bare name into the window's validation field. True when chosen.
bool ScegliValidazioneAcq(const QString& cartellaIniziale, int anno);

}  // namespace qo
