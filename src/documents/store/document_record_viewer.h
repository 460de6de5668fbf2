#pragma once

// The raw view of the document records of a document book "Visualizzazione Record Documenti"
// (TFormLogDoc): the keys, headers or rows of a type, year and series, from the main files or
// their mirror copies, with the file's size against its record size, so that a damaged file
// shows at once; the rows can be filtered and printed. The records are read by the document
// store (LeggiRecordLibroDocumenti); the log viewer below opens it through the neighbour
// service VisualizzaRecordDocumenti.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace qo::platform {
class Griglia;
}

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

// The print configuration kept between prints back to its start value; AzzeraStatoDocumenti
// calls it.
void AzzeraStatoVisualizzaRecordDoc();

// The size report of a file: "Size file = " bytes, the records, the bytes per record and the
// record size, with the error mark when the two sizes differ; empty for an empty file.
QString TestoDimensioneFileDoc(qint64 byte, int dimensioneRecord);
// Whether one single cell of the row, in capitals, holds t2 (when not empty) and t3 (when not
// empty); the texts are given in capitals.
bool RigaContieneTesti(const QStringList& riga, const QString& t2, const QString& t3);
// The rows to show: all of them with tutti or when the three texts (trimmed, in capitals) are
// empty; otherwise those whose "N.Doc" cell is t1 exactly (when t1 is not empty) and for which
// RigaContieneTesti holds.
std::vector<const QStringList*> FiltraRigheDoc(const std::vector<QStringList>& righe,
                                               const QString& t1, const QString& t2,
                                               const QString& t3, bool tutti);

class TFormLogDoc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLogDoc(QWidget* genitore = nullptr);

  QSpinBox* SpinEdit2;                 // "Anno"
  platform::GruppoRadio* RadioGroup2;  // document type = index + 1
  platform::GruppoRadio* RadioGroup1;  // series A to F
  platform::GruppoRadio* RadioGroup3;  // key, header, rows
  QCheckBox* CheckBox2_cp;             // the mirror copies
  QCheckBox* CheckBox1;                // a limit of rows
  QSpinBox* SpinEdit1;
  QPushButton* BitBtn1;  // "Visualizza"
  QLabel* Label4;
  platform::Griglia* StringGrid1_Vis;
  std::vector<QStringList> StringGrid2_Letto;  // every row read, for the filters
  QLineEdit* Edit_Cerca1;
  QLineEdit* Edit_Cerca2;
  QLineEdit* Edit_Cerca3;
  QPushButton* Button_Ric;
  QPushButton* JvXPButton1;
  QPushButton* BitBtn3;  // "Stampa"
  QPushButton* BitBtn2;  // "Chiudi"

  void VisualizzaFileDoc();
  void FiltraRigheLog(bool tutti);
  void SvuotaGrigliaLog();
  void LarghezzeColonneLog();
  void StampaLogDoc();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
};

// Opens the viewer on the documents' year, series A; the current document is as it was
// afterwards.
void VisualizzaRecordDocumenti();

}  // namespace qo
