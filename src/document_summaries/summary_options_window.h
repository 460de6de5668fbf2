#pragma once

// The summary options dialog TFormRiepDt ("Dati  Riepilogo"): the series, the range of
// documents (whole year, numbers or dates), the state filters, a search on the document
// fields (two conditions), the party, the phases, the special summaries ("Dettaglio
// documento", "Per Categoria", "Margine e Ricarico", "Solo CONAI", "IVA") with the filters of
// the detail-row summary, and the collection-date filter. The rules live in summary_options.h.

#include "document_summaries/summary_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFormRiepDt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRiepDt(const DatiFinestraRiepDt& dati, QWidget* genitore = nullptr);

  void RiempiControlli(const DatiFinestraRiepDt& d);
  DatiFinestraRiepDt LeggiControlli() const;
  // Visibility of the range, series and search controls.
  void AggiornaVisibilita();

  void BitBtn1Click();
  // Confirmation with every state group on its first item.
  void Button_OkTuttiClick();
  // A year above 0 becomes the dialog's year and the default range follows it.
  void SpinEdit3_AnnoChange();
  // The chosen series becomes the type's current one, with its default range and initial
  // states.
  void RadioGroup3Click();
  void CheckBox_PiuBolClick();
  // Every series switched on, or off, in turn.
  void Button_AttDisClick();
  // The quick labels: the last documents of the size of the label, confirmed at once.
  void ClicEtichettaRapida(int ampiezza);
  void ComboBox_PerChange();
  // 1 the working day, 2 its month, 3 its year.
  void Label7_ggClick(int tipo);
  // Both dates one month back (-1) or forward (+1).
  void SpostaMese(int mesi);
  // "Salva in default": the range of collections or payments proposed next time.
  void Button_defClick();
  void Button_FasiaClick();
  void Button_FasibClick();
  void AggiornaEtichetteFasi();
  // The code table of the field chosen on a search row (1 or 2).
  void ApriTabellaRicerca(int riga);
  // The search boxes follow their values (after typing, a party or a table choice).
  void SincronizzaRicerca();
  // The default "da N." / "a N." when the year, type or series changed since the last time.
  void AggiornaIntervalloNumeri();
  // The values kept after the dialog closed, whatever closed it.
  void Chiusura();

  // The options file: the dialog's state, one value per line (summary_options_file.cpp).
  // Both do nothing for a blank name; SalvaIn answers whether the file was written.
  bool SalvaIn(const QString& nomeFile);
  void CaricaDa(const QString& nomeFile);
  // Store and load a named configuration of the dialog.
  void JvXPButton5Click();
  void JvXPButton6Click();
  // "Ricerca Cliente" / "Ricerca Fornitore": the party chosen in its registry, searched with
  // the text of the first value.
  void Button_RicClick();

  // The special summaries (GroupBox2) and the page "Filtri Dettaglio"
  // (summary_options_special.cpp).
  // Visibility and mutual exclusion of the special summaries, the detail page and its tab.
  void AggiornaVisibilitaParticolari();
  // The shown window takes the height its choices need (within the screen), so the lower page
  // that has just appeared or gone is seen whole without scrolling.
  void AdattaAltezza();
  // A special summary ticked or unticked.
  void CheckBox2Click();
  // A check box of the detail page ticked or unticked.
  void CheckBox1dClick();
  // The article code, the article description and the customer or supplier of the detail
  // filters chosen in their registries.
  void SpeedButton1dClick();
  void JvXPButton1dClick();
  void JvXPButton2dClick();
  // A double click clears the choice of collected / not collected.
  void RadioButton3DblClick();
  void RadioButton4DblClick();
  void ImpostaFiltriDettaglio(const FiltriDettaglioRiepDt& f);
  FiltriDettaglioRiepDt LeggiControlliDettaglio() const;
  // The detail page in front when its tab shows with "Dettaglio documento", else "Altri Filtri".
  void ImpostaPaginaAttiva();

  // The document type the dialog works on.
  int Tipo() const { return dati_.Tipo; }
  const SceltaRiepilogo& Scelta() const { return scelta_; }
  const OpzioniRiepilogo& Opzioni() const { return opzioni_; }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void RiempiCampiRicerca();
  void AggiornaStatoGruppi();
  bool tuttiBollettariAttivi_ = false;
  // The year the dialog works on (the type is dati_.Tipo, the series the type's current one).
  int anno_ = 0;
  int ultimoAnno_ = -1, ultimaSerie_ = -1;
  bool aggiornaIntervalloOk_ = true;
  DatiFinestraRiepDt dati_;
  SceltaRiepilogo scelta_;
  OpzioniRiepilogo opzioni_;

  QRadioButton* RadioButton_tutti;
  QSpinBox* SpinEdit3_Anno;
  QRadioButton* RadioButton1;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QRadioButton* RadioButton2;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  platform::GruppoRadio* RadioGroup3;
  QCheckBox* CheckBox_PiuBol;
  QListWidget* CheckListBox_Boll;
  platform::GruppoRadio* RadioGroup1_St;
  platform::GruppoRadio* RadioGroup2;
  platform::GruppoRadio* RadioGroup4;
  QCheckBox* CheckBox1_su1;
  QComboBox* ComboBox_Tp_su1;
  QComboBox* ComboBox_Val_su1;
  QCheckBox* CheckBox_Ug1;
  QCheckBox* CheckBox_Non1;
  QPushButton* Button_Ric;
  QCheckBox* CheckBox_CliFor;
  QLabel* Label_CliFor;
  platform::GruppoRadio* RadioGroup_St;
  platform::GruppoRadio* RadioGroup_Pdf;
  platform::GruppoRadio* RadioGroup_Mail;
  platform::GruppoRadio* RadioGroup_pec;
  platform::GruppoRadio* RadioGroup_FtPa;
  platform::GruppoRadio* RadioGroup_NoteCred;
  QCheckBox* CheckBox_IVA;
  QCheckBox* CheckBox4;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QDateEdit* DateTimePicker3;
  QDateEdit* DateTimePicker4;
  QCheckBox* CheckBox_InSucc;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* Button_ins1;
  // Label_1, Label_10, Label_30, Label_100, Label_300, Label_1000: flat buttons whose size is
  // kept in the property "Tag".
  QPushButton* EtichetteRapide[6];
  QComboBox* ComboBox_Per;
  QPushButton* Label7_gg;
  QPushButton* Label7_mm;
  QPushButton* Label7_aa;
  QPushButton* Label7_meno;
  QPushButton* Label7_piu;
  QPushButton* Button_AttDis;
  QGroupBox* GroupBox_Da;
  QGroupBox* GroupBox1;
  QPushButton* Button_Tab_su1;
  QCheckBox* CheckBox1_su2;
  QComboBox* ComboBox_Tp_su2;
  QComboBox* ComboBox_Val_su2;
  QPushButton* Button_Tab_su2;
  QCheckBox* CheckBox_Ug2;
  QCheckBox* CheckBox_Non2;
  QCheckBox* CheckBox_Mod;
  QPushButton* Button_def;
  QPushButton* Button_OkTutti;
  QCheckBox* CheckBox_Fasi;
  QLineEdit* Edit_Fasia;
  QPushButton* Button_Fasia;
  QLabel* Label_Fasia;
  QLineEdit* Edit_Fasib;
  QPushButton* Button_Fasib;
  QLabel* Label_Fasib;
  platform::GruppoRadio* RadioGroup_Fasi;
  QCheckBox* CheckBox_Blocca;
  QCheckBox* CheckBox_AltriFiltri;
  QTabWidget* PageControl1;
  QPushButton* BitBtn3;
  QPushButton* JvXPButton5;
  QPushButton* JvXPButton6;

  // The special summaries (GroupBox2) and the page "Filtri Dettaglio".
  QWidget* CreaRiepiloghiParticolari();
  QWidget* CreaPaginaFiltriDettaglio();
  void DeselezionaRadio(QRadioButton* pulsante);
  bool tabDettaglioVisibile_ = false;
  bool paginaVisibile_ = false;  // PageControl1 shown at the last visibility pass
  QGroupBox* GroupBox2;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox_Conai;
  QRadioButton* RadioButton_Esenti;
  QRadioButton* RadioButton_NonEs;
  QRadioButton* RadioButton_CoTut;
  QWidget* TabSheet_Dettaglio;
  QCheckBox* CheckBox1d;
  QLineEdit* Edit1d;
  QCheckBox* CheckBox2d;
  QCheckBox* CheckBox3d;
  QPushButton* SpeedButton1d;
  QCheckBox* CheckBox4d;
  QLineEdit* Edit2d;
  QCheckBox* CheckBox5d;
  QCheckBox* CheckBox6d;
  QPushButton* JvXPButton1d;
  QCheckBox* CheckBox7de;
  QCheckBox* CheckBox7ag;
  QLineEdit* Edit3d;
  QCheckBox* CheckBox8d;
  QCheckBox* CheckBox9d;
  QPushButton* JvXPButton2d;
  platform::GruppoRadio* RadioGroup1d;
  QCheckBox* CheckBox10d;
  QCheckBox* CheckBox11d;
  QLabel* Label11d;
  QSpinBox* SpinEdit11d;
  QCheckBox* CheckBox12d;
  QCheckBox* CheckBox13d;
  QCheckBox* CheckBox14d;
  QCheckBox* CheckBox_Somma;
  QCheckBox* CheckBox_Lotto;
};

// Shows the dialog for the summary mode on a type, starting from a year; true when confirmed
// with at least one series, with the selection filled, OpzioniRiep set and the first chosen
// series the type's current one.
bool ChiediDatiRiepilogo(int tipo, int anno, int modo, SceltaRiepilogo& scelta);

}  // namespace qo
