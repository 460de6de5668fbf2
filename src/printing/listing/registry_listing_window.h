#pragma once

// The registry listing window TFormStAnag ("Stampa Anagrafica"): the chosen elements of a
// registry in a grid, printed as a table or as text, exported to a text file, or handed to
// the print-module, label and letter windows. Kinds: 0 the plain listing, 1 articles under
// minimum stock, 2 articles with a bill of materials, 3 articles with a personal price list,
// 4 elements whose due date is near.

#include "foundation/windows/modal_window.h"
#include "printing/listing/registry_listing.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormStAnag : public FinestraModale {
  Q_OBJECT

 public:
  TFormStAnag(RecArchivio* archivio, int tipo, QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Parametri;
  QWidget* TabSheet_Esporta;
  platform::Griglia* StringGrid1;
  QLabel* Label_NumEl;  // "N. elementi " + count
  QLabel* Label_Col;    // "Colonne da Stampare" (a click turns every item over)
  QListWidget* CheckListBox1;
  QLabel* Label_Stampa;  // the columns to print and the print width
  QLabel* Label_Nsel;
  QPushButton* Button_Sel;
  QPushButton* Button_Desel;
  // "Parametri".
  platform::GruppoRadio* RadioGroup_Cat;
  platform::GruppoRadio* RadioGroup5_Nm;
  QPushButton* Button_Rivis;
  QCheckBox* CheckBox_Tab;  // "Stampa Tabellare"
  QWidget* GroupBox_Testo;  // "Parametri stampa Testo -> Word"
  QSpinBox* SpinEdit_Car;
  QSpinBox* SpinEdit_Int;
  QCheckBox* CheckBox1;  // "descrizione campi intera"
  QCheckBox* CheckBox_Ord;
  QWidget* Panel_Ordine;
  platform::Griglia* StringGrid_ClOrd;
  QPushButton* Button_Su;
  QPushButton* Button_Giu;
  QPushButton* Button_Default;
  QPushButton* Button_RivisOrd;
  QPushButton* Button_SalvaPar;
  // "Esporta su File".
  QLineEdit* Edit1;
  QPushButton* Button1;  // "Sfoglia ..."
  platform::GruppoRadio* RadioGroup1_Tp;
  platform::GruppoRadio* RadioGroup2_Qu;
  platform::GruppoRadio* RadioGroup3_Del;
  QLineEdit* Edit2;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox_MinCmp;
  QCheckBox* CheckBox_riga;
  QCheckBox* CheckBox_ExpStd;
  QPushButton* BitBtn6;  // "Stampa su file"
  QPushButton* Button_SalvaPar2;
  // Buttons.
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Fine;
  QPushButton* BitBtn_Help;
  QPushButton* BitBtn_Moduli;
  QPushButton* BitBtn_Etichette;
  QPushButton* BitBtn_Lettere;
  QPushButton* BitBtn_Ordina;
  QPushButton* Button_OptCol;

  // The controls from the record, and back.
  void ImpostaControlli(const ImpostazioniStAnag& imp);
  ImpostazioniStAnag LeggiControlli() const;
  // Fills the grid again from the chosen elements (and the custom order again when on).
  void RiempiGriglia();
  // The column selection as a flag string, and applied to the list.
  QString SpunteColonne() const;
  void ImpostaSpunteColonne(const QString& flags);
  // Sorts the order grid from the order text (empty: 1..n).
  void CaricaOrdine(const QString& testo);
  // Applies the custom order from the grid's source copy, keeping the column choice.
  void ApplicaOrdine();
  // The export with the current choices ("Stampa su file").
  void BitBtn6Click();
  void BitBtn_StampaClick();
  void SalvaParametri();
  // A grid column dragged from one place to another (grid columns, "N." is 0 and stays): the
  // data move with it and the column list is rebuilt from the header, the choices following.
  void SpostaColonnaGriglia(int da, int a);
  void AggiornaEtichetta();
  void AggiornaPagine();
  void AggiornaPaginaEsporta();

  RecArchivio* Archivio() const { return archivio_; }
  int Tipo() const { return tipo_; }
  QString PercorsoParametri() const { return percorsoParametri_; }

 private:
  void RicostruisciLista(const QString& flags);
  void Stampa();
  void Sfoglia();
  void Ordina();
  void ApriCollegata(int quale);

  RecArchivio* archivio_;
  int tipo_;
  QString percorsoParametri_;
  ImpostazioniStAnag imp_;
  OpzioniVisualizzazioneAnag riempita_;
  // The grid as filled, in its source order, and the field position of each grid column.
  QList<QStringList> copia_;
  QList<int> colonneCampi_;
  QList<int> campiSorgente_;
  bool adattaColonne_ = true;
};

// The registry listing window on the registry's chosen elements (walked from its current
// element); nothing without a registry.
void StampaAnagrafica(RecArchivio* archivio, int tipo);

// The column selection a listing of the kind starts from, and where it is kept on closing.
QString SelezioneColonneAnag(const RecArchivio* archivio, int tipo);
void MemorizzaSelezioneColonneAnag(const RecArchivio* archivio, int tipo, const QString& flags);
// The caption and help page of a listing.
QString CaptionStAnag(const RecArchivio* archivio, int tipo);
QString HelpStAnag(const RecArchivio* archivio, int tipo);

// The selection last used in the window for a registry of another kind.
extern QString SelezioneColonneAltroAnag;
void AzzeraStatoStampaAnagrafica();

}  // namespace qo
