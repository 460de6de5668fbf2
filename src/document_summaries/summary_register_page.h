#pragma once

// The "Registro" page of the summary (TabSheet3_Reg): its parameters, the register grid built
// from the summary's listed documents, and its print.

#include "document_summaries/summary_register.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo::platform {
class Griglia;
}

namespace qo {

// Colours of the register grid (Windows values 0xBBGGRR) for a data cell: the background
// white on odd rows and the alternate-row colour on even ones, darkened by 6 in "%IVA" and
// "Imposta"; the font navy in "%IVA" and "Imposta", 0x000080 in "Imponibile", red in "N.Doc"
// and black elsewhere. In the "solo IVA" layout one column may stand for several.
int ColoreSfondoRegistro(const ColonneRegistroRiepilogo& c, int colonna, int riga);
int ColoreTestoRegistro(const ColonneRegistroRiepilogo& c, int colonna);
// The register grid's text columns ("Data Reg", "Tipo Doc", "N.Prot", "N.Doc", "Data Doc",
// "%IVA") and amount columns ("Imponibile", "Imposta", "Totale", "Rit.Acc.", "Contrib."). In
// the "solo IVA" layout one column may belong to both: it is drawn as an amount.
bool ColonnaRegistroTesto(const ColonneRegistroRiepilogo& c, int colonna);
bool ColonnaRegistroImporto(const ColonneRegistroRiepilogo& c, int colonna);

class PaginaRegistroRiepilogo : public QWidget {
  Q_OBJECT

 public:
  // righe gives the summary's listed rows in grid order at the time of a build.
  PaginaRegistroRiepilogo(QWidget* genitore, int tipo, const SceltaRiepilogo& scelta,
                          std::function<std::vector<const RigaRiepilogo*>()> righe);

  QLineEdit* Edit3_Reg;
  QLineEdit* Edit3_Iva;
  QLabel* Label_Data;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox_TotReg;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox_Auto;
  QCheckBox* CheckBox_soloIVA;
  QPushButton* JvXPButton1;
  QPushButton* JvXPButton2;
  platform::Griglia* StringGrid3;
  // The name the register grid's saved column widths go by (none: always fitted).
  QString NomeLarghezze;

  ~PaginaRegistroRiepilogo() override;

  ParametriRegistroRiepilogo Parametri() const;
  // Stores the date choice, the register and VAT-only titles and their print settings in the
  // shared settings (the summary window closing with the register page shown); false when
  // they could not be saved.
  bool MemorizzaImpostazioni();
  void CostruisciRegistro();
  void StampaRegistro();
  void CheckBox_soloIVAClick();
  const RegistroRiepilogo& Registro() const { return registro_; }
  // The print settings of the register and of the VAT-only listing.
  const QString& ConfigurazioneStampa() const { return configurazioneStampa_; }
  const QString& ConfigurazioneIva() const { return configurazioneIva_; }

 protected:
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;

 private:
  void AggiornaVisibilita();
  void CostruisciSeAuto();

  int tipo_;
  SceltaRiepilogo scelta_;
  std::function<std::vector<const RigaRiepilogo*>()> righe_;
  RegistroRiepilogo registro_;
  QString configurazioneStampa_;
  QString configurazioneIva_;
  bool mostrata_ = false;
  ColonneRegistroRiepilogo colonne_;  // the columns of the last build, for the colours
};

}  // namespace qo
