#pragma once

// The label window (TFormStEtic, "Stampa Etichette"): the label file of an archive, its layout
// edited on nine tabs, the number of copies, and the print or preview of the labels.

#include "foundation/windows/modal_window.h"
#include "printing/labels/label_layout.h"
#include "printing/labels/label_options.h"
#include "printing/labels/label_print.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QWidget;

namespace qo {

struct Documento;
struct RecArchivio;

namespace platform {
class Griglia;
}

// "Modifica N. copie e/o Note", remembered from one opening to the next while the program runs.
extern bool ModificaCopieEtichette;
// The row clipboard of the item grids ("|"-terminated fields).
extern QString AppuntiRigaEtichette;

// The 19 lines of the key list of the constants tab.
QStringList ChiaviEtichetteCostanti();

// The row clipboard text of a row's cells 1..17, and the cells written back from it (the first
// field skipped outside the constants grid, so an item's name is never overwritten).
QString CopiaRigaEtichetta(const QStringList& celle);
QStringList IncollaRigaEtichetta(const QStringList& celle, const QString& appunti, bool costanti);

// One item as the grids show it (columns 2..17) and back; bad numbers become 0 and set errati.
QStringList CelleVoceEtichetta(const RecParEtc2& v);
RecParEtc2 VoceDaCelleEtichetta(const QStringList& celle, bool& errati);

class TFormStEtic : public FinestraModale {
  Q_OBJECT

 public:
  TFormStEtic(RecArchivio* archivio, bool stampa, Documento* documento, bool schedaTestata,
              bool singolo, const QString& titoliNote, QWidget* parent = nullptr);

  // Loads the layout of the bare file name and fills every control.
  void MostraParametriEtichette(const QString& nome);
  // Every control back into the layout; with the layout changed, the file written and the
  // archive's options saved. False when the file could not be written.
  bool MemorizzaParametriEtichette();
  // The printing choices of the window.
  OpzioniStampaEtichette OpzioniStampa() const;
  LavoroEtichette Lavoro() const;
  // The copies grid filled from the rules (document mode only).
  void RiempiGrigliaCopie();
  // The saved print options, in and out of the controls.
  OpzioniFinestraEtichette OpzioniFinestra() const;
  void ApplicaOpzioniFinestra(const OpzioniFinestraEtichette& o);
  // Applies the visibility rules.
  void AggiornaVisibilita();

  bool ModificatoOk = false;  // the layout-changed flag

  QTabWidget* PageControl1;
  // "Stampa"
  QRadioButton* RadioButton_esatt;
  QSpinBox* NumberBox1;
  QRadioButton* RadioButton_campo;
  QComboBox* ComboBox1;
  QRadioButton* RadioButton_qta;
  QRadioButton* RadioButton_colli;
  QCheckBox* CheckBox_molt;
  QCheckBox* CheckBox_usato;
  QSpinBox* SpinEdit_usate;
  QCheckBox* CheckBox_dividi;
  QLineEdit* Edit_divisore;
  QCheckBox* CheckBox_eccesso;
  QCheckBox* CheckBox_magg;
  QCheckBox* CheckBox_dati;
  QCheckBox* CheckBox_taglio;
  QCheckBox* CheckBox_pagina;
  QCheckBox* CheckBox_anche;
  QCheckBox* CheckBox_pausa;
  QSpinBox* SpinEdit_fogli;
  QCheckBox* CheckBox_tronca;
  QCheckBox* CheckBox_blocca;
  QComboBox* ComboBox_St;
  QLabel* Label_file;
  QLineEdit* Edit3;
  QPushButton* BitBtn_cambia;
  QPushButton* BitBtn_sfogliaO;
  // "Campi", "Costanti", "Testata doc.", "Dettaglio doc."
  platform::Griglia* StringGrid1;
  platform::Griglia* StringGrid2;
  platform::Griglia* StringGrid_td;
  platform::Griglia* StringGrid_dd;
  QComboBox* ComboBox_AG;
  QPushButton* BitBtn_aggiungi;
  QPushButton* BitBtn_tabCost;
  QCheckBox* CheckBox_nomeTd;
  QCheckBox* CheckBox_nomeDd;
  // "Cod. a barre"
  QCheckBox* CheckBox_codice;
  QRadioButton* RadioButton_codCampo;
  QSpinBox* SpinEdit_codCampo;
  QRadioButton* RadioButton_codDato;
  QLineEdit* Edit_codDato;
  QPushButton* BitBtn_tabCodBar;
  QWidget* GroupBox_tipo;
  QRadioButton* RadioButton_ean;
  QRadioButton* RadioButton_altro;
  QComboBox* ComboBox_tipo2D;
  QSpinBox* SpinEdit_codX;
  QSpinBox* SpinEdit_codY;
  QSpinBox* SpinEdit_codAltezza;
  QSpinBox* SpinEdit_codLarghezza;
  QLineEdit* Edit_modulo;
  QSpinBox* SpinEdit_riduzione;
  QSpinBox* SpinEdit_lungMax;
  QCheckBox* CheckBox_cifre;
  // "Dimensioni"
  QLineEdit* Edit_altezzaPag;
  QLineEdit* Edit_larghezzaPag;
  QLineEdit* Edit_spazioIniz;
  QLineEdit* Edit_spazioSin;
  QSpinBox* SpinEdit_colonne;
  QSpinBox* SpinEdit_righe;
  QLineEdit* Edit_passoOrizz;
  QLineEdit* Edit_passoVert;
  QLineEdit* Edit_fattore;
  QComboBox* ComboBox_allinea;
  platform::Griglia* StringGrid_mc;
  platform::Griglia* StringGrid_mr;
  QPushButton* BitBtn_calcOrizz;
  QPushButton* BitBtn_calcVert;
  QSpinBox* SpinEdit_moltDim;
  QSpinBox* SpinEdit_lungDim;
  // "Immagini"
  QCheckBox* CheckBox_img[4];
  QLineEdit* Edit_img[4];
  QSpinBox* SpinEdit_img[4][4];  // X1, X2, Y1, Y2
  QPushButton* BitBtn_img[4];
  QCheckBox* CheckBox_foto;
  QSpinBox* SpinEdit_foto[4];
  QCheckBox* CheckBox_foto2;
  QCheckBox* CheckBox_estendi;
  QCheckBox* CheckBox_percorso;
  // "N. Copie"
  platform::Griglia* StringGrid_cp;
  QCheckBox* CheckBox_modCopie;
  QPushButton* BitBtn_ricalcola;
  QLabel* Label_cp;
  QTextBrowser* RichEdit_help;
  // Bottom bar.
  QPushButton* BitBtn_chiudi;
  QPushButton* BitBtn_importa;
  QPushButton* BitBtn_importaO;
  QPushButton* BitBtn_carattere;
  QPushButton* BitBtn_cancella;
  QPushButton* BitBtn_stampa;
  QPushButton* BitBtn_salva;
  QPushButton* BitBtn_help;
  QPushButton* BitBtn_anteprima;
  QPushButton* BitBtn_copia;
  QPushButton* BitBtn_incolla;
  QPushButton* BitBtn_calcolatrice;
  QPushButton* BitBtn_allinea;
  QPushButton* BitBtn_caricaConf;
  QPushButton* BitBtn_salvaConf;
  QCheckBox* CheckBox_chiudi;

 public slots:
  void BitBtn_salvaClick();
  void BitBtn_stampaClick();
  void BitBtn_anteprimaClick();
  void BitBtn_cambiaClick(bool moduli);
  void BitBtn_importaClick(bool moduli);
  void BitBtn_cancellaClick();
  void BitBtn_copiaClick();
  void BitBtn_incollaClick();
  void BitBtn_carattereClick();
  void BitBtn_allineaClick();
  void BitBtn_aggiungiClick();
  void SalvaConfigurazioneClick();
  void CaricaConfigurazioneClick();
  void PageControl1Change(int indice);

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  platform::Griglia* GrigliaAttiva() const;
  void RiempiGriglie();
  void LeggiGriglie(bool& errati);
  void RiempiMargini();
  void RiformattaReale(QLineEdit* edit);
  void CompletaPasso();
  void SegnaModificato();
  bool ScegliFileEtichette(bool moduli, const QString& titolo, QString& nome);
  int ModoCopieScelto() const;

  RecArchivio* archivio_;
  bool stampa_;
  Documento* documento_;
  bool schedaTestata_;
  bool singolo_;
  QString titoliNote_;
  bool riempimento_ = false;
  bool grigliaCopieRiempita_ = false;
  int grigliaAttiva_ = 0;  // 1 fields, 2 constants, 3 header, 4 row; 0 none
  int rigaAttiva_ = -1;
  QWidget* tabStampa_ = nullptr;
  QWidget* tabCampi_ = nullptr;
  QWidget* tabCostanti_ = nullptr;
  QWidget* tabTestata_ = nullptr;
  QWidget* tabDettaglio_ = nullptr;
  QWidget* tabCopie_ = nullptr;
  QWidget* tabHelp_ = nullptr;
  QWidget* gruppoValoreCodice_ = nullptr;
  QWidget* gruppoDatiCodice_ = nullptr;
};

// The window for the archive: stampa opens it to print (else to edit the layout), chiediPrima
// lets the person choose the elements first, documento for the rows of the current document
// (schedaTestata with its header tab), singolo for the list's first element alone,
// controllaArchivio checks that the archive exists; titoliNote names notes 4 to 7.
void ApriStampaEtichette(RecArchivio* archivio, bool stampa, bool chiediPrima, bool documento,
                         bool schedaTestata, bool singolo, bool controllaArchivio,
                         const QString& titoliNote);
// The same for the rows of the document given (doc; with documento and no document, no rows).
void ApriStampaEtichetteDi(RecArchivio* archivio, bool stampa, bool chiediPrima, bool documento,
                           Documento* doc, bool schedaTestata, bool singolo, bool controllaArchivio,
                           const QString& titoliNote);

}  // namespace qo
