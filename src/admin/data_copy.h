#pragma once

// "Copia Dati": the export of the program's data (all of it or a chosen part) into another
// folder, and their restore from such a folder, from a backup folder or from the installation
// of an earlier version (which is then converted).
//
// A restore never leaves the data half restored: it first takes a safety copy of every folder
// it may write (the archives, the cash-journal folder when apart, the system folder) and marks
// the restore as running; when a copy fails the data are put back from the safety copy, and a
// restore cut short (the program killed) is undone the next time a data copy starts. The
// person is told what was restored, what failed, and where the safety copy lies.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;

namespace qo {

namespace platform {
class GruppoRadio;
}

// Stored names.
inline const QString FileRipristinoInCorso = QStringLiteral("RipristinoInCorso.txt");
inline const QString TestoDatiNonTrovati = QStringLiteral("Dati non trovati");
inline const QString TestoCopiaTerminata = QStringLiteral("Copia Dati terminata");
inline const QString TestoUscireRientrare =
    QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati");

// The choices of the window.
struct SceltaCopiaDati {
  bool ripristino = false;  // the window's mode: restore, else export
  int prodotto = 4;         // source product of a restore: 4 this program, 1, 3 or 5 siblings
  int scambio = 0;          // RadioGroup2: 0 export/restore, 1 exchange between programs
  // Registries and linked data.
  bool clienti = false, fornitori = false, articoli = false, personale = false, collegati = false;
  // Statements of account.
  bool estrattoClienti = false, estrattoFornitori = false;
  // Documents: sales and purchases.
  bool preventivi = false, ordini = false, ddt = false, fatture = false;
  bool ordiniAcquisto = false, ddtAcquisto = false, fattureAcquisto = false;
  int annoDa = 0, annoA = 0;
  int serie = 0;              // ComboBox1: 0 "Tutti", n the series at position n - 1
  QString cartella;           // Edit_DirPrec
  bool tutti = false;         // CheckBox_tutti "Ripristina tutti gli archivi"
  bool tuttiEsporta = false;  // CheckBox16 "Esporta tutti gli archivi"
  bool datiSistema = false;   // CheckBox13 "I "Dati Sistema""
  QString cartellaSistema;    // Edit_DirSys
  bool ottimizza = false;     // CheckBox14
  bool daSalvataggi = false;  // CheckBox_s
  int salvataggio = 0;        // RadioButton_s1..3 (1-3), 0 none
  bool daVersioni = false;    // CheckBox_v
  int versione = 0;           // RadioButton_v1..10 (1-10), 0 none
};

// Whether the "Dati Sistema" choice is offered: in restore mode, except when importing this
// program's own version 1.
bool DatiSistemaOfferti(const SceltaCopiaDati& s);
// Whether some document type is chosen.
bool DocumentiScelti(const SceltaCopiaDati& s);

// The defaults text of a choice: "S"/"N" per check box in the stored order, the series index
// as digits, then the two last boxes; and its reading (a missing character is unchecked).
QString TestoPredefinitiCopiaDati(const SceltaCopiaDati& s);
void LeggiPredefinitiCopiaDati(const QString& testo, SceltaCopiaDati& s);

// The masks of a selective copy, each with the log line that comes before it (empty: none).
struct MascheraCopiaDati {
  QString riga;
  QString maschera;
};
QList<MascheraCopiaDati> MaschereCopiaDati(const SceltaCopiaDati& s);
// The items of the series choice: "Tutti" and the series names of each position of the
// chosen document types joined with "/".
QStringList VociSerieCopiaDati(const SceltaCopiaDati& s);

// The installation folder of an earlier version: product, button (1-10); empty when the
// button is not offered. conArchivi: the archives lie in its "Archivi" subfolder.
QString CartellaVersionePrecedente(int prodotto, int pulsante, bool* conArchivi = nullptr);
// How many version buttons the product offers.
int PulsantiVersione(int prodotto);
// The folder of the backup destination n (1-3), as the backup engine resolves it.
QString CartellaSalvataggioRipristino(int n);
// "Riporta lo stesso percorso": the folder with a trailing "\Dati\Archivi", "\Archivi" (with
// or without the final separator) removed.
QString CartellaSistemaDaArchivi(const QString& cartella);

// The result of a copy.
struct EsitoCopiaDati {
  int contati = 0;                   // items copied (masks that matched, files, settings)
  QStringList registro;              // the log lines
  QStringList errori;                // the copies that failed
  bool annullata = false;            // stopped by the person before copying
  bool ripristinoAnnullato = false;  // a restore that failed and was undone
  QString cartellaRiserva;           // the safety copy of a restore
};
// Runs the copy of the window ("Esporta"/"Ripristina") and shows its messages.
EsitoCopiaDati EseguiCopiaDati(const SceltaCopiaDati& s, const QString& titolo);
// The log file of the working date in the temporary folder.
QString PercorsoLogCopiaDati();

// Puts back the safety copy of a restore that was cut short (the marker of a running restore
// is in the data folder) and says so; true when nothing was pending or the data were put back.
bool CompletaRipristinoInterrotto();

// The last copy (date and time) and the system-settings folder of the window are kept with
// the last-used values (CopiaAziendaOra, CopiaAziendaCartellaSys); nothing else to reset.
void AzzeraStatoCopiaDati();

class TFormCpxPer : public QDialog {
  Q_OBJECT

 public:
  TFormCpxPer(bool ripristino, int prodotto, QWidget* genitore = nullptr);

  void Riempi(const SceltaCopiaDati& s);
  SceltaCopiaDati Leggi() const;

  bool ripristino;
  int prodotto;
  platform::GruppoRadio* RadioGroup2;
  QGroupBox* GroupBox1;
  QCheckBox* CheckBox2;   // customers
  QCheckBox* CheckBox3;   // suppliers
  QCheckBox* CheckBox1;   // articles
  QCheckBox* CheckBox15;  // fourth registry
  QCheckBox* CheckBox17;  // linked data
  QCheckBox* CheckBox4;   // statements: customers
  QCheckBox* CheckBox5;   // statements: suppliers
  QCheckBox* CheckBox6;   // quotes
  QCheckBox* CheckBox10;  // orders
  QCheckBox* CheckBox7;   // delivery notes
  QCheckBox* CheckBox8;   // invoices
  QCheckBox* CheckBox11;  // supplier orders
  QCheckBox* CheckBox12;  // purchase delivery notes
  QCheckBox* CheckBox9;   // purchase invoices
  QPushButton* Label2;    // "Anagrafica"
  QPushButton* Label3;    // "Estratto Conto"
  QPushButton* Label4;    // "Documenti Vendita"
  QPushButton* Label7;    // "Documenti Acquisto"
  QLabel* LabelAnni;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QLabel* LabelSerie;
  QComboBox* ComboBox1;
  QGroupBox* GroupBox2;
  QLineEdit* Edit_DirPrec;
  QPushButton* BitBtn6;
  QLabel* Label8;
  QCheckBox* CheckBox_s;
  QRadioButton* RadioButton_s[3];
  QCheckBox* CheckBox_v;
  QRadioButton* RadioButton_v[10];
  QGroupBox* GroupBox3;
  QCheckBox* CheckBox_tutti;
  QCheckBox* CheckBox13;
  QLabel* LabelDirSys;
  QLineEdit* Edit_DirSys;
  QPushButton* JvXPButton2;
  QPushButton* JvXPButton3;
  QCheckBox* CheckBox16;
  QCheckBox* CheckBox14;
  QLabel* Label6;
  QTextEdit* RichEdit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* JvXPButton1;
  QWidget* PanelPulsanti;
  // The copy ran and found data.
  bool copiaFatta = false;

 public slots:
  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn6Click();
  void JvXPButton1Click();
  void JvXPButton2Click();
  void JvXPButton3Click();
  void RadioGroup2Click();
  void CheckBox2Click();
  void CheckBox_sClick();
  void RadioButtonSalvataggioClick(int n);
  void RadioButtonVersioneClick(int n);
  void Label2Click();
  void Label3Click();
  void Label4Click();
  void Label7Click();
  // The visibility and enabling rules.
  void AggiornaControlli();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  bool aggiornando_ = false;
};

}  // namespace qo
