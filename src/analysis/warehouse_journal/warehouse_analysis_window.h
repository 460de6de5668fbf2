#pragma once

// "Analisi dati prima nota Magazzino" (TFormvStatis): the warehouse-journal analysis of a
// period on the analysis frame. Its pages hold the period and the grouping, the measure and
// the side, the text filters, the category groups of the customers and of the articles, and
// the second data folder.

#include "analysis/frame/analysis_frame_window.h"
#include "analysis/warehouse_journal/journal_analysis.h"

#include <array>

class QListWidget;

namespace qo {

// The values the window keeps from one opening to the next during the program's run.
struct ValoriAnalisiMagazzino {
  QDate da, a;
  int anno = 0;
  // The category lists: article A, B, C, commodity, customer A, B, C.
  std::array<QString, 7> liste;
  bool impostati = false;
};
extern ValoriAnalisiMagazzino ValoriTenutiAnalisiMagazzino;
// The kept values of both warehouse-journal analyses back to their start values.
void AzzeraStatoAnalisiMagazzino();

class TFormvStatis : public FinestraAnalisi {
  Q_OBJECT

 public:
  explicit TFormvStatis(QWidget* genitore = nullptr);

  // The run's parameters as the controls hold them.
  ParametriAnalisiMagazzino Parametri() const;
  const StatoAnalisiMagazzino& Stato() const { return stato_; }
  void MemorizzaValoriTenuti();

  // "Dati".
  QWidget* TabSheet_Dati;
  platform::GruppoRadio* RadioGroup_Misura;
  QRadioButton* RadioButton_Vendite;
  QRadioButton* RadioButton_Acquisti;
  QCheckBox* CheckBox_DivisiAnno;
  QCheckBox* CheckBox_Somma;
  QCheckBox* CheckBox_Sottrai;
  QCheckBox* CheckBox_AnalizzaDal;
  QSpinBox* SpinEdit_GiornoDa;
  QSpinBox* SpinEdit_MeseDa;
  QSpinBox* SpinEdit_GiornoA;
  QSpinBox* SpinEdit_MeseA;
  QCheckBox* CheckBox_SenzaLotto;
  QCheckBox* CheckBox_CodiceCategorie;
  QCheckBox* CheckBox_UtilizzaCategorie;
  // "Filtri": code, name, town, province, zone.
  QWidget* TabSheet_Filtri;
  std::array<QCheckBox*, NumFiltriTestoMag> CheckBox_Filtro{};
  std::array<QLineEdit*, NumFiltriTestoMag> Edit_Filtro{};
  QCheckBox* CheckBox_Parziale;
  QCheckBox* CheckBox_Contenuto;
  QCheckBox* CheckBox_RicLista;
  QCheckBox* CheckBox_DiversoTesto;
  // "Clienti" and "Prodotti": the groups in the order customers A, B, C, articles A, B, C,
  // commodity.
  QWidget* TabSheet_Clienti;
  QWidget* TabSheet_Prodotti;
  std::array<GruppoCategoriaAnalisi*, NumCategorieAnalisi> Gruppo_Categoria{};
  platform::GruppoRadio* RadioGroup_Clienti;
  QLabel* Label_MsgClienti;
  QLabel* Label_MsgProdotti;
  QListWidget* CheckListBox_MultiCategorie;
  // "Altri Dati".
  QWidget* TabSheet_AltriDati;
  QCheckBox* CheckBox_AltraCartella;
  QLineEdit* Edit_AltraCartella;

 protected:
  QString NomeMisura() const override;
  int CodiceFormatoMisura() const override;
  bool LeggiRighe(const PeriodoAnalisi& periodo) override;
  void RaggruppaRighe(RaggruppatoreAnalisi& raggruppatore) override;
  void DopoRiempimento(int ultimaRiga) override;
  int PuntiSerieMultipla() const override;
  std::vector<RigaGrafico> RigheGrafico(bool multiplo) const override;
  int ScriviDatiGrafico(bool multiplo) override;
  void ScriviParametri(RigheParametriAnalisi& righe) const override;
  void LeggiParametri(LettoreParametriAnalisi& lettore) override;
  QString CodiceConfigurazione() const override { return QStringLiteral("~08"); }
  QString PaginaHelp() const override { return QStringLiteral("analisi\\analisi_magazzino.html"); }
  QString SottotitoloStampa() const override;
  QString TestoRaggruppamentoTitolo() const override;
  bool SommaAiPrecedenti() const override;
  void FormShow() override;

 private:
  void CreaPagine();
  void ImpostaLato(bool vendite);
  void CambioRaggruppamento();
  void AggiornaStato();

  StatoAnalisiMagazzino stato_;
  InterruttoriMovimenti tipi_;
  bool interrotta_ = false;
};

}  // namespace qo
