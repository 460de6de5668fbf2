#pragma once

// "Creazione Cartella Dati per invio in Assistenza": copies the chosen data files into a new
// folder of the temporary folder ("InvioDati-d-m-yyyy" of the working date) and opens it, so
// that the person can compress it and send it to the maker's support service.

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qo {

// The choices of the window.
struct SceltaCopiaAssistenza {
  bool tutti = false;  // "Copia tutti gli archivi del programma"
  bool articoli = false, clienti = false, fornitori = false, personale = false;
  bool estrattoClienti = false, estrattoFornitori = false;
  bool preventivi = false, ddtVendita = false, fattureVendita = false, ordiniVendita = false;
  bool ordiniAcquisto = false, ddtAcquisto = false, fattureAcquisto = false;
  bool primaNotaMagazzino = false, primaNotaContabile = false, moduliEtichette = false,
       moduliDocumenti = false, produzione = false, altriDati = false;
  int anno = 0;
};

// Where a mask is copied from and how: plain (every matching file) or optimised (files whose
// copy is not older are skipped when the date optimisation is on).
enum class OrigineMascheraAssistenza { ArchiviCompleta, ArchiviOttimizzata, SistemaOttimizzata };
struct MascheraAssistenza {
  QString maschera;
  OrigineMascheraAssistenza origine = OrigineMascheraAssistenza::ArchiviCompleta;
  bool operator==(const MascheraAssistenza&) const = default;
};

// "InvioDati-" and the working day, month and year without leading zeros.
QString NomeCartellaAssistenza();
// The folder in the temporary folder.
QString PercorsoCartellaAssistenza();
// The masks the choice copies, in their order.
QList<MascheraAssistenza> MaschereAssistenza(const SceltaCopiaAssistenza& scelta);
// The copy; false when the folder could not be made. The current document's year and type
// are left as they were.
bool CreaCartellaAssistenza(const SceltaCopiaAssistenza& scelta);
// The window on the year annoDocumento (before any document, 0: the working year); true when
// "Crea Cartella" was pressed and the copy ran.
bool ApriCopiaDatiAssistenza(int annoDocumento);

class TFormInvDat : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInvDat(QWidget* genitore = nullptr);

  void Riempi(const SceltaCopiaAssistenza& scelta);
  SceltaCopiaAssistenza Leggi() const;

  QCheckBox* CheckBox_tutti;
  QGroupBox* GroupBox1;
  QPushButton* Label2;  // "Anagrafica"
  QPushButton* Label3;  // "Estratto Conto"
  QPushButton* Label4;  // "Documenti Vendita"
  QPushButton* Label7;  // "Documenti Acquisto"
  QCheckBox* CheckBoxArticoli;
  QCheckBox* CheckBoxClienti;
  QCheckBox* CheckBoxFornitori;
  QCheckBox* CheckBoxPersonale;
  QCheckBox* CheckBoxEcClienti;
  QCheckBox* CheckBoxEcFornitori;
  QCheckBox* CheckBoxPreventivi;
  QCheckBox* CheckBoxDdtVendita;
  QCheckBox* CheckBoxFattureVendita;
  QCheckBox* CheckBoxOrdiniVendita;
  QCheckBox* CheckBoxOrdiniAcquisto;
  QCheckBox* CheckBoxDdtAcquisto;
  QCheckBox* CheckBoxFattureAcquisto;
  QCheckBox* CheckBoxPrimaNotaMag;
  QCheckBox* CheckBoxPrimaNotaCont;
  QCheckBox* CheckBoxEtichette;
  QCheckBox* CheckBoxModuliDoc;
  QCheckBox* CheckBoxProduzione;
  QCheckBox* CheckBoxAltri;
  QLabel* LabelAnno;
  QSpinBox* SpinEdit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QWidget* PanelPulsanti;
  bool creaPremuto = false;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void CheckBox_tuttiClick();
  void Label2Click();
  void Label3Click();
  void Label4Click();
  void Label7Click();
  void FormShow();
  // The enabling and visibility rules.
  void AggiornaCopiaAssistenza();

 protected:
  void showEvent(QShowEvent* evento) override;
};

}  // namespace qo
