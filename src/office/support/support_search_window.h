#pragma once

// The support log search window "Ricerca Hot Line": the criteria, the result table and the raw
// log (page "Ricerca"), the totals and averages (page "Totali"), the summary print (page
// "Stampa") and the grouped charts (page "Grafici").

#include "foundation/windows/modal_window.h"
#include "office/support/support_charts.h"
#include "office/support/support_print.h"
#include "office/support/support_search.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QComboBox;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormHotRic : public FinestraModale {
  Q_OBJECT

 public:
  TFormHotRic(const QString& codice, const QString& nome, const QString& programma,
              const QString& consulente, double fatturato, bool modoStampa);

  // One text test of the criteria: its check box, search box, table button and three boxes.
  struct ControlliTesto {
    QCheckBox* attivo = nullptr;
    QLineEdit* testo = nullptr;
    QPushButton* tabella = nullptr;
    QCheckBox* inizia = nullptr;
    QCheckBox* contiene = nullptr;
    QCheckBox* non_ = nullptr;
  };

  QTabWidget* PageControl1;
  QTabWidget* PageControl_Ricerca;
  QTabWidget* PageControl_Grafici;
  QWidget* TabSheet_Ricerca;
  QWidget* TabSheet_Criteri;
  QWidget* TabSheet_IO;
  QWidget* TabSheet_Totali;
  QWidget* TabSheet_Stampa;
  QWidget* TabSheet_Grafici;
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Vari;

  QCheckBox* CheckBox_Codice;
  QLineEdit* Edit_Codice;
  ControlliTesto Programma, Nome, Consulente, Note;
  QCheckBox* CheckBox_DaData;
  QCheckBox* CheckBox_AData;
  QDateEdit* DateEdit_Da;
  QDateEdit* DateEdit_A;
  QPushButton* Button_InizioAnno;
  QPushButton* Button_Uguale;
  QPushButton* Label_Giorno;
  QPushButton* Label_Mese;
  QPushButton* Label_Anno;
  std::array<QPushButton*, 3> Label_Anni{};
  QListWidget* CheckListBox_Tipi;
  QCheckBox* CheckBox_Tabella;
  QCheckBox* CheckBox_Ordina;
  QPushButton* BitBtn_Ricerca;
  QLabel* Label_Trovate;
  platform::Griglia* StringGrid_Ric;
  platform::Griglia* StringGrid_IO;

  // Page "Totali" (and the same texts on the page "Stampa").
  QLabel* Label_Fatturato;
  std::array<QLabel*, 8> Label_Totali{};
  std::array<QLabel*, 8> Label_TotaliStampa{};
  std::array<QLabel*, 11> Label_Periodo{};

  // Page "Stampa".
  QRadioButton* RadioButton_Tutte;
  QRadioButton* RadioButton_SaldoZero;
  QRadioButton* RadioButton_Ultime;
  QRadioButton* RadioButton_APartire;
  QRadioButton* RadioButton_DaRiga;
  QSpinBox* SpinEdit_Ultime;
  QSpinBox* SpinEdit_APartire;
  QSpinBox* SpinEdit_DaRiga;
  QSpinBox* SpinEdit_ARiga;
  QCheckBox* CheckBox_Riporta;
  QCheckBox* CheckBox_Scadute;
  QCheckBox* CheckBox_Gratuite;
  QCheckBox* CheckBox_SostNome;
  QCheckBox* CheckBox_DataOra;
  QPushButton* BitBtn_Stampa;

  // Page "Grafici".
  QComboBox* ComboBox_Raggruppa;
  platform::GruppoRadio* RadioGroup_Misura;
  platform::GruppoRadio* RadioGroup_Grafico;
  QSpinBox* SpinEdit_Media;
  QCheckBox* CheckBox_Diff;
  QLineEdit* Edit_Titolo;
  QPushButton* BitBtn_Elabora;
  std::array<QPushButton*, 8> BitBtn_Grafici{};
  platform::Griglia* StringGrid_Grafico;
  QLabel* Label_Gruppi;
  QLabel* Label_ModoGrafico;
  QCheckBox* CheckBox_Dividi;
  QLineEdit* Edit_Divisore;
  platform::GruppoRadio* RadioGroup_Ordina;
  QCheckBox* CheckBox_Crescente;
  QCheckBox* CheckBox_Successive;
  QPushButton* Button_Ordina;
  QCheckBox* CheckBox_MaxCar;
  QSpinBox* SpinEdit_MaxCar;
  QCheckBox* CheckBox_Anno4;
  QPushButton* BitBtn_Chiudi;

  // The criteria as the controls hold them, and the print's options.
  CriteriRicercaHotLine LeggiCriteri() const;
  OpzioniStampaHotLine LeggiOpzioniStampa() const;
  RicercaPerStampaHotLine LeggiRicercaPerStampa() const;

  // "Ricerca".
  void RicercaHotLine();
  // The button "Stampa".
  void StampaRiepilogo();
  // The course of a print-mode opening: search, print, close.
  void StampaAutomatica();
  void ElaboraGrafico();
  void OrdinaGrafico();
  // Writes the chart data file and opens chart n (0 bars ... 7 multiple lines).
  void MostraGrafico(int n);
  // The visibility rules of the criteria and of the print options.
  void ApplicaVisibilita();
  // The date shortcuts: 0 the day, 1 the month, 2 the year, 3..5 one to three years back.
  void ImpostaPeriodo(int scelta);

  bool TabellaMostrata() const { return tabellaMostrata_; }
  int Gruppi() const { return gruppi_; }

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CreaControlli();
  void CreaPaginaRicerca();
  void CreaPaginaTotali();
  void CreaPaginaStampa();
  void CreaPaginaGrafici();
  void MostraTotali();
  void SceltaRigheCambiata();
  void AdattaColonneGrafico();

  double fatturato_;
  bool modoStampa_;
  bool tabellaMostrata_ = true;
  int gruppi_ = 0;
};

// The two dates of the last closed search window, kept for the program run.
extern double DataDaRicercaHotLine;
extern double DataARicercaHotLine;
void AzzeraStatoRicercaHotLine();

}  // namespace qo
