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
#include "analysis/frame/analysis_frame_window.h"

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

// "Analisi Documenti Emessi" on the analysis frame: its pages "Dati" (document type, series,
// source and calculation, the per-year window, the lire conversion), "Filtri" (text filters,
// header conditions), the counterparts' page (customers choice, multi-category list, category
// groups of the counterparts) and "Prodotti" (the article category groups).
class TFormvStatisFatt : public FinestraAnalisi {
  Q_OBJECT

 public:
  explicit TFormvStatisFatt(int tipoDocumento, QWidget* genitore = nullptr);

  // "Elabora": the access to the type's module, the source switched to the rows when the
  // grouping needs them, then the frame's run.
  void Elabora() override;
  // The parameters of a run as the controls hold them (the period from the frame's pickers).
  analisi_doc::ParametriAnalisiDocumenti ParametriDaFinestra() const;
  int TipoDocumento() const;
  const analisi_doc::StatoAnalisiDocumenti& Stato() const { return stato_; }
  // The type-dependent captions, lists and header-condition fields (always when forzato).
  void AggiornaTipoDocumento(bool forzato);
  // The default parameter file "Default" + ".~07" of the company: written by its button, read
  // at every opening.
  void SalvaDefault();
  void CaricaDefault();

  QComboBox* ComboTipi;  // "Documenti da analizzare:"
  QGroupBox* GroupBollettari;
  QListWidget* ListaBollettari;
  QCheckBox* CheckPeriodoAnnuo;
  QSpinBox* SpinGgDa;
  QSpinBox* SpinMmDa;
  QSpinBox* SpinGgA;
  QSpinBox* SpinMmA;
  QComboBox* ComboFonte;    // " Utilizzare il ..."
  QComboBox* ComboCalcolo;  // " calcolando ... "
  QCheckBox* CheckLire;
  QCheckBox* CheckSomma;
  QCheckBox* CheckCodice;
  QCheckBox* CheckUtilizzaCategorie;
  std::array<ControlliFiltroTesto, 6> Filtri;  // Cod., Des., Nome, Città, Provincia, Zona
  QCheckBox* CheckParziale;
  QCheckBox* CheckContenuto;
  QCheckBox* CheckRicLista;
  QCheckBox* CheckDiverso;
  ControlliCondizioneTestata Condizione1, Condizione2;
  QComboBox* ComboClienti;
  QCheckBox* CheckModifica;
  // Customer A, B, C, article A, B, C, commodity.
  std::array<GruppoCategoriaAnalisi*, 7> Gruppi{};
  QLabel* LabelMovimenti;
  QLabel* LabelAnalizzati;
  QPushButton* BtnDefault;

 public slots:
  void ComboFonteChange();
  void CheckModificaClick();

 protected:
  QString NomeMisura() const override;
  int CodiceFormatoMisura() const override;
  bool LeggiRighe(const PeriodoAnalisi& periodo) override;
  void RaggruppaRighe(RaggruppatoreAnalisi& raggruppatore) override;
  void DopoRiempimento(int ultimaRiga) override;
  int PuntiSerieMultipla() const override;
  void ScriviParametri(RigheParametriAnalisi& righe) const override;
  void LeggiParametri(LettoreParametriAnalisi& lettore) override;
  QString CodiceConfigurazione() const override { return QStringLiteral("~07"); }
  int RigheVuoteParametri() const override { return 60; }
  QString CaptionAnalisi() const override;
  QString PaginaHelp() const override;
  QString SottotitoloStampa() const override;
  bool SommaAiPrecedenti() const override;
  QString TestoRaggruppamentoTitolo() const override;

 private:
  void AggiornaContatori();
  analisi_doc::FiltriCategorie FiltriCategorieDaGruppi() const;
  int tipoRiferito_ = -1;
  int serieRiferita_ = -1;
  analisi_doc::StatoAnalisiDocumenti stato_;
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
  QWidget* PaginaProdotti;
  // Customer A, B, C, article A, B, C, commodity.
  std::array<GruppoCategoriaAnalisi*, 7> Gruppi{};
  platform::Griglia* JvSg;
  QLabel* LabelContatori;
  QLabel* LabelNumeri;
  QPushButton* BtnAnalizza;
  QPushButton* BtnOrdina;
  QPushButton* BtnSalvaParametri;
  QPushButton* BtnCaricaParametri;
  QPushButton* BtnDefault;
  QPushButton* BtnStampa;
  QPushButton* BtnChiudi;

 public slots:
  void RegoleControlli();
  void CondizioniClick();
  void SoloPercClick();
  void DefaultClick();
  void StampaClick();
  void OrdinaClick();
  void SalvaParametriClick();
  void CaricaParametriClick();

 public:
  // The parameter file "~01": 106 value lines, 120 empty lines and the end marker; read back
  // into the controls (false: a number did not read).
  QStringList RigheParametri() const;
  bool ApplicaRigheParametri(const QStringList& righe);

 private:
  void ApplicaParametriDefault();
  int tipoApplicato_ = -1;
  int serieApplicata_ = -1;
  bool vistaPercApplicata_ = false;
  analisi_doc::StatoVariazioneDocumenti stato_;
  QString mascheraStampa_ = QStringLiteral("SSSSSSSSSSSSSSS");
};

}  // namespace qo
