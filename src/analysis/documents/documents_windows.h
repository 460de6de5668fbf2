#pragma once

// The windows of the two document analyses: TFormvStatisFatt ("Analisi Documenti Emessi")
// and TFormvRpFatt ("Analisi Variazione sui Documenti"). Their rules are the plain routines
// of documents_analysis.h and documents_variation.h; the windows read their controls into
// those routines' parameters and show the results.
//
// Neither window changes the current document of the editor: the store is read by value
// (type, year and series given), so there is no document context to save and restore.

#include "analysis/documents/documents_analysis.h"
#include "analysis/documents/documents_variation.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
}

// The controls of one header condition.
struct ControlliCondizioneTestata {
  QCheckBox* attiva = nullptr;
  QComboBox* campo = nullptr;
  QComboBox* valore = nullptr;
  QPushButton* tabella = nullptr;
  QCheckBox* uguale = nullptr;
  QCheckBox* non = nullptr;
};

// The controls of one text filter.
struct ControlliFiltroTesto {
  QCheckBox* attivo = nullptr;
  QLineEdit* testo = nullptr;
};

class TFormvStatisFatt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormvStatisFatt(int tipoDocumento, QWidget* genitore = nullptr);

  // "Elabora": one run. False when it did not run or was stopped.
  bool Elabora();
  // The parameters as the controls hold them.
  analisi_doc::ParametriAnalisiDocumenti LeggiParametri() const;
  int TipoDocumento() const;
  int UltimaRigaDati() const { return ultimaRiga_; }
  const analisi_doc::StatoAnalisiDocumenti& Stato() const { return stato_; }

  QTabWidget* PageControl1;
  QComboBox* ComboTipi;  // "Documenti da analizzare:"
  QGroupBox* GroupBollettari;
  QListWidget* ListaBollettari;
  QSpinBox* SpinAnno;
  QDateEdit* DataDa;
  QDateEdit* DataA;
  QCheckBox* CheckPeriodoAnnuo;
  QSpinBox* SpinGgDa;
  QSpinBox* SpinMmDa;
  QSpinBox* SpinGgA;
  QSpinBox* SpinMmA;
  QComboBox* ComboFonte;
  QComboBox* ComboCalcolo;
  QComboBox* ComboRaggruppamento;
  QCheckBox* CheckLire;
  QCheckBox* CheckDividi;
  QLineEdit* EditNumero;
  QCheckBox* CheckTogliVuote;
  QCheckBox* CheckSomma;
  QCheckBox* CheckAnno4;
  QCheckBox* CheckCodice;
  QCheckBox* CheckCreaTitolo;
  QLineEdit* EditTitolo;
  std::array<ControlliFiltroTesto, 6> Filtri;  // Cod., Des., Nome, Città, Provincia, Zona
  QCheckBox* CheckParziale;
  QCheckBox* CheckContenuto;
  QCheckBox* CheckRicLista;
  QCheckBox* CheckDiverso;
  ControlliCondizioneTestata Condizione1, Condizione2;
  QListWidget* ListaMultiCategorie;
  QComboBox* ComboClienti;
  QCheckBox* CheckModifica;
  platform::Griglia* JvSg;
  QComboBox* ComboModoGrafico;
  QCheckBox* CheckDiff;
  QSpinBox* SpinMedia;
  QComboBox* ComboOrdina;
  QCheckBox* CheckCrescente;
  QCheckBox* CheckOrdinaSuccessive;
  QRadioButton* RadioPerc;
  QRadioButton* RadioImporti;
  QCheckBox* CheckMax;
  QLineEdit* EditSoglia;
  QCheckBox* CheckEscludiSuccessive;
  QGroupBox* GroupEscludi;
  QPushButton* BtnElabora;
  QPushButton* BtnOrdina;
  QPushButton* BtnEscludi;
  QPushButton* BtnChiudi;
  QLabel* LabelMovimenti;
  QLabel* LabelAnalizzati;
  QLabel* LabelModoGrafico;

 public slots:
  void ComboTipiChange();
  void ComboFonteChange();
  void CheckModificaClick();
  void SpinAnnoChange();
  void OrdinaClick();
  void EscludiClick();
  void AggiornaEsclusioni();
  // A chart command: 0 bars, 1 pie, 2 line, 3 horizontal, 4 volume, 5 points, 6 multiple bars,
  // 7 multiple lines. Runs "Elabora" first when the grid holds no data row.
  void Grafico(int tipo);
  void StampaClick();
  void JvSgDblClick(int riga);

 private:
  void RiempiRaggruppamenti();
  void AggiornaContatori();
  void MemorizzaValori();
  int tipoRiferito_ = -1;
  int ultimaRiga_ = 0;
  analisi_doc::StatoAnalisiDocumenti stato_;
  QString mascheraStampa_;
};

class TFormvRpFatt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormvRpFatt(int tipoDocumento, QWidget* genitore = nullptr);

  // "Analizza". False when a check refused it or it was stopped.
  bool Analizza();
  analisi_doc::ParametriVariazioneDocumenti LeggiParametri() const;
  const analisi_doc::StatoVariazioneDocumenti& Stato() const { return stato_; }
  // Applies the document type (forced at opening).
  void ApplicaTipoDocumento(bool forzato);

  QTabWidget* PageControl1;
  QComboBox* ComboTipi;  // "Analizza i documenti:"
  QGroupBox* GroupBollettari;
  QListWidget* ListaBollettari;
  QSpinBox* SpinAnnoDa;
  QSpinBox* SpinAnnoA;
  QCheckBox* CheckPeriodoAnnuo;
  QSpinBox* SpinGgDa;
  QSpinBox* SpinMmDa;
  QSpinBox* SpinGgA;
  QSpinBox* SpinMmA;
  QComboBox* ComboRaggruppamento;  // "Suddividi i risultati per:"
  QComboBox* ComboMisura;          // " analizzare: "
  QCheckBox* CheckCompetenza;
  QCheckBox* CheckMedia;
  QCheckBox* CheckVariazioneAnno;
  QSpinBox* SpinAnnoConfronto;
  QCheckBox* CheckRigaVariazione;
  QCheckBox* CheckSoloPerc;
  QCheckBox* CheckProgressivo;
  QCheckBox* CheckLire;
  QCheckBox* CheckDividi;
  QLineEdit* EditDivisore;
  QCheckBox* CheckCrea;
  QLineEdit* EditTitolo;
  std::array<ControlliFiltroTesto, 6> Filtri;
  QCheckBox* CheckParziale;
  QCheckBox* CheckContenuto;
  QCheckBox* CheckRicLista;
  QCheckBox* CheckDiverso;
  ControlliCondizioneTestata Condizione1, Condizione2;
  QComboBox* ComboClienti;
  QWidget* PaginaClienti;
  platform::Griglia* JvSg;
  QLabel* LabelContatori;
  QLabel* LabelNumeri;
  QPushButton* BtnAnalizza;
  QPushButton* BtnDefault;
  QPushButton* BtnStampa;
  QPushButton* BtnChiudi;

 public slots:
  void RegoleControlli();
  void CondizioniClick();
  void SoloPercClick();
  void DefaultClick();
  void StampaClick();

 private:
  void ApplicaParametriDefault();
  int tipoApplicato_ = -1;
  int serieApplicata_ = -1;
  bool vistaPercApplicata_ = false;
  analisi_doc::StatoVariazioneDocumenti stato_;
  QString mascheraStampa_ = QStringLiteral("SSSSSSSSSSSSSSS");
};

}  // namespace qo
