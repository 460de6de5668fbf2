#pragma once

// "Analisi dati" (TFormAnagrStat): the distribution of the selected elements of a registry
// over the values of one field, on the analysis frame's grid, output controls and commands.

#include "analysis/frame/analysis_frame_window.h"
#include "analysis/registry_field/registry_field_analysis.h"

class QComboBox;

namespace qo {

class TFormAnagrStat : public FinestraAnalisi {
  Q_OBJECT

 public:
  explicit TFormAnagrStat(RecArchivio* archivio, QWidget* genitore = nullptr);

  // "Elabora".
  void Elabora() override;
  void ElaboraAnalisi() { Elabora(); }
  void CalcolaGruppi();
  // The chart data file; true when a pair was written.
  bool ScriviDatiGraficoArchivio(bool multiplo);

  ParametriAnalisiArchivio ParametriDaFinestra() const;
  void ApplicaParametriAnalisi(const ParametriAnalisiArchivio& p);
  int ElementiAnalizzati() const { return selezionati_; }

  RecArchivio* Archivio;
  QComboBox* ComboBox_Campo;
  QCheckBox* CheckBox_Maiuscole;
  platform::GruppoRadio* RadioGroup_Controlla;
  QSpinBox* SpinEdit_Primi;
  QSpinBox* SpinEdit_Da;
  QSpinBox* SpinEdit_A;
  QRadioButton* RadioButton_SommaUno;
  QRadioButton* RadioButton_SommaCampo;
  QComboBox* ComboBox_CampoSomma;

 protected:
  QString NomeMisura() const override { return QStringLiteral("Numero"); }
  int CodiceFormatoMisura() const override { return 1; }
  int PuntiSerieMultipla() const override;
  void ScriviParametri(RigheParametriAnalisi& righe) const override;
  void LeggiParametri(LettoreParametriAnalisi& lettore) override;
  QString CodiceConfigurazione() const override { return QStringLiteral("~05"); }
  QString PaginaHelp() const override;
  QString SottotitoloStampa() const override;
  QString TitoloStampa() const override;
  std::vector<RigaGrafico> RigheGrafico(bool multiplo) const override;
  int ScriviDatiGrafico(bool multiplo) override;
  void AggiornaDidascalieEsclusione() override;

 private:
  void AggiornaStato();
  void AggiornaControlli();
  OpzioniGruppiArchivio Opzioni() const;

  int selezionati_ = 0;
};

}  // namespace qo
