/*
 * Shows the VAT register of a summary's listed documents in a grid and prints what the grid holds.
 * Each build turns the controls into one parameter set, asks the caller's function for the rows,
 * builds the register from both and keeps the matching column positions for the cell painter.
 * Showing the page starts a build, as does "Aggiorna" or, with "Auto" ticked, a changed option.
 * Date choices, titles and print settings live in shared settings, one set for type 5 (purchases)
 * and one for the other types. They are written back when the page is destroyed while it still
 * counts as the page shown.
 */
#include "document_summaries/summary_register_page.h"

#include "documents/store/document.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/colours.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

// An absent column is held as -1, so a negative colonna would match it; the cell painter returns
// before calling this for one.
int ColoreSfondoRegistro(const ColonneRegistroRiepilogo& c, int colonna, int riga) {
  int colore = riga % 2 != 0 ? 0xFFFFFF : ColoreRigheAlterne;
  if (colonna == c.Iva || colonna == c.Imposta) colore = CambiaLuminosita(colore, -6);
  return colore;
}

// The order of the tests decides when one column stands for several: a column that is both VAT and
// taxable gets the VAT colour.
int ColoreTestoRegistro(const ColonneRegistroRiepilogo& c, int colonna) {
  if (colonna == c.Iva || colonna == c.Imposta) return 0x800000;
  if (colonna == c.Imponibile) return 0x000080;
  if (colonna == c.NDoc) return 0x0000FF;
  return 0;
}

// The early return matters because columns missing from the layout are -1 and would otherwise
// compare equal to a colonna of -1.
bool ColonnaRegistroTesto(const ColonneRegistroRiepilogo& c, int colonna) {
  if (colonna < 0) return false;
  for (const int k : {c.DataReg, c.TipoDoc, c.Prot, c.NDoc, c.DataDoc, c.Iva})
    if (k == colonna) return true;
  return false;
}

// The cell painter asks this before ColonnaRegistroTesto, so a column belonging to both groups is
// aligned as an amount.
bool ColonnaRegistroImporto(const ColonneRegistroRiepilogo& c, int colonna) {
  if (colonna < 0) return false;
  for (const int k : {c.Imponibile, c.Imposta, c.Totale, c.RitAcc, c.Contrib})
    if (k == colonna) return true;
  return false;
}

// Sets up the controls from the shared settings but builds nothing: the first build comes from
// showEvent. The signals are connected last, so that setting the initial values starts no build.
PaginaRegistroRiepilogo::PaginaRegistroRiepilogo(
    QWidget* genitore, int tipo, const SceltaRiepilogo& scelta,
    std::function<std::vector<const RigaRiepilogo*>()> righe)
    : QWidget(genitore), tipo_(tipo), scelta_(scelta), righe_(std::move(righe)) {
  setObjectName(QStringLiteral("TabSheet3_Reg"));
  // Type 5 is the purchases side; every other type uses the sales titles, settings and date
  // choices.
  const bool vendite = tipo != 5;
  Edit3_Reg = CreaControllo<QLineEdit>(this, "Edit3_Reg");
  // The title saved in the shared settings, else the default one.
  const QString titoloSalvato = (vendite ? TitoloRegistroVendite : TitoloRegistroAcquisti).trimmed();
  // A title saved as blanks counts as none, so clearing the field brings the default title back
  // the next time the page is made.
  Edit3_Reg->setText(!titoloSalvato.isEmpty()       ? titoloSalvato
                     : vendite ? QStringLiteral("Registro delle Vendite")
                               : QStringLiteral("Registro degli Acquisti"));
  Edit3_Iva = CreaControllo<QLineEdit>(this, "Edit3_Iva");
  const QString titoloIvaSalvato = (vendite ? TitoloLiqIvaVendite : TitoloLiqIvaAcquisti).trimmed();
  Edit3_Iva->setText(!titoloIvaSalvato.isEmpty() ? titoloIvaSalvato
                     : vendite                   ? QStringLiteral("Liquidazione IVA Vendite")
                                                 : QStringLiteral("Liquidazione IVA Acquisti"));
  // The print settings (the columns chosen for the print) of the register and of the
  // VAT-only listing, as the last closing left them.
  configurazioneStampa_ = vendite ? ColonneRegistroVendite : ColonneRegistroAcquisti;
  configurazioneIva_ = ColonneRegistroAlt;
  Label_Data = CreaControllo<QLabel>(this, "Label_Data",
                                     QStringLiteral("Per la data di registrazione utilizzare:"));
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->addItems({QStringLiteral("Data Documento"), QStringLiteral("Data Registrazione")});
  // Index 2 exists on the purchases side only. The items must be in before the index is set below:
  // a stored 2 on the sales side is limited to 1, the last of its two items.
  if (!vendite) ComboBox1->addItem(QStringLiteral("Data Competenza"));
  // The date choice of the last build of this side (limited to the last item).
  ComboBox1->setCurrentIndex(
      std::clamp(vendite ? DataRegistroVendite : DataRegistroAcquisti, 0, ComboBox1->count() - 1));
  CheckBox_TotReg = CreaControllo<QCheckBox>(this, "CheckBox_TotReg", QStringLiteral("Totali"));
  CheckBox_TotReg->setChecked(true);
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("Vis. tutti i dati"));
  CheckBox3->setChecked(vendite ? RegistroTuttiDatiOk : RegistroTuttiDati2Ok);
  CheckBox_Auto = CreaControllo<QCheckBox>(this, "CheckBox_Auto", QStringLiteral("Auto"));
  CheckBox_Auto->setChecked(true);
  CheckBox_soloIVA = CreaControllo<QCheckBox>(this, "CheckBox_soloIVA", QStringLiteral("solo IVA"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Aggiorna"));
  JvXPButton2 = CreaControllo<QPushButton>(this, "JvXPButton2", QStringLiteral("Stampa"));
  StringGrid3 = new platform::Griglia(this, "StringGrid3", 9, 24, 1, 0);
  auto* gruppo = CreaControllo<QWidget>(this, "GroupBox_Reg");
  platform::LayoutFinestra(
      gruppo, {platform::LayoutRiga({Label_Data, ComboBox1, Edit3_Reg, Edit3_Iva}),
               platform::LayoutRiga({CheckBox_TotReg, CheckBox3, CheckBox_Auto, CheckBox_soloIVA,
                                     platform::Elastico{}, JvXPButton1, JvXPButton2})});
  platform::LayoutFinestra(this, {gruppo, StringGrid3});
  // Runs at paint time and reads colonne_ as the last build left it, so colonne_ must describe the
  // columns now in the grid.
  StringGrid3->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    if (riga <= 0 || a.fissa || colonna < 0) return;
    // Amounts line up on the right; text columns and the rest read from the left.
    if (ColonnaRegistroImporto(colonne_, colonna))
      a.allineamento = Qt::AlignRight;
    else if (ColonnaRegistroTesto(colonne_, colonna))
      a.allineamento = Qt::AlignLeft;
    // The current cell keeps its own background, so that it still stands out, but takes the
    // column's text colour.
    if (!a.corrente)
      a.sfondo = platform::ColoreDaBgr(ColoreSfondoRegistro(colonne_, colonna, riga));
    a.testo = platform::ColoreDaBgr(ColoreTestoRegistro(colonne_, colonna));
  };

  // The check boxes are connected by clicked, which setChecked does not emit, so code can change
  // them without starting a build. The combo box's currentIndexChanged fires for changes made by
  // code as well.
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { CostruisciRegistro(); });
  connect(JvXPButton2, &QPushButton::clicked, this, [this] { StampaRegistro(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { CostruisciSeAuto(); });
  connect(CheckBox_TotReg, &QCheckBox::clicked, this, [this] { CostruisciSeAuto(); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { CostruisciSeAuto(); });
  connect(CheckBox_Auto, &QCheckBox::clicked, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox_soloIVA, &QCheckBox::clicked, this, [this] { CheckBox_soloIVAClick(); });
  AggiornaVisibilita();
}

// Reads the controls as they are now, which may differ from the last build when "Auto" is off. It
// also reorders the shared list of questions in use as a side effect.
ParametriRegistroRiepilogo PaginaRegistroRiepilogo::Parametri() const {
  ParametriRegistroRiepilogo p;
  p.Tipo = tipo_;
  // A combo box with nothing selected gives -1, which is taken as the document date.
  p.SceltaData = std::max(0, ComboBox1->currentIndex());
  p.Totali = CheckBox_TotReg->isChecked();
  p.VisTutti = CheckBox3->isChecked();
  p.SoloIva = CheckBox_soloIVA->isChecked();
  p.Ritenute = GestioneRitenuta;
  if (p.VisTutti && !p.SoloIva) {
    // The additional header fields of the type that are in use, in their order.
    OrdinaDomandeUsate(Documento(), true);  // the loaded type's question names only
    for (int k = 1; k <= NumDomandeUsate; ++k) {
      const int n = DomandaInPosizione(k);
      // A position without a usable question number is skipped in both lists at once, so that
      // number k and name k keep belonging together.
      if (n < 1 || n > NumDomandeDoc) continue;
      p.Aggiuntivi << n;
      p.NomiAggiuntivi << TestoDomanda(n);
    }
  }
  p.Bollettari = scelta_.Bollettari.isEmpty() ? QStringLiteral("A") : scelta_.Bollettari;
  p.AnnoDa = scelta_.AnnoDa;
  p.AnnoA = scelta_.AnnoA;
  return p;
}

// Saves the two choices, builds the register, refills the grid, sets the widths and finally
// reports skipped books. The warning comes last, so the grid is already filled when it appears.
void PaginaRegistroRiepilogo::CostruisciRegistro() {
  // The date choice and "Vis. tutti i dati" are kept for the next run of this side.
  const bool vendite = tipo_ != 5;
  (vendite ? DataRegistroVendite : DataRegistroAcquisti) = std::max(0, ComboBox1->currentIndex());
  (vendite ? RegistroTuttiDatiOk : RegistroTuttiDati2Ok) = CheckBox3->isChecked();
  // One parameter set serves both the rows and the column positions; reading the controls twice
  // could let the two disagree.
  const ParametriRegistroRiepilogo parametri = Parametri();
  // The qo:: is needed: inside the class the plain name means this method, not the function that
  // builds the register.
  registro_ = qo::CostruisciRegistro(parametri, righe_());
  colonne_ = ColonneRegistroRiepilogoDi(parametri);
  platform::ModelloGriglia& m = StringGrid3->Modello();
  {
    // The guard lives for this block only, so it is gone before the widths are fitted and before a
    // warning opens.
    platform::AggiornamentoGriglia blocco(*StringGrid3);
    // The heading row fixes the number of columns; a register without rows still gets one column.
    const int colonne = registro_.Righe.empty() ? 1 : int(registro_.Righe.front().size());
    m.ImpostaColonne(colonne);
    // Keeps at least one line below the headings, so a register of headings alone still gives a
    // grid of two rows.
    m.ImpostaRighe(std::max(int(registro_.Righe.size()), 2));
    m.Svuota(0, 0);
    for (std::size_t r = 0; r < registro_.Righe.size(); ++r)
      m.ImpostaRiga(int(r), registro_.Righe[r]);
  }
  // The person's saved widths, else widths fitted to the texts.
  if (NomeLarghezze.isEmpty() || !LoadColJvSg(*StringGrid3, NomeLarghezze))
    StringGrid3->resizeColumnsToContents();
  // A book left out is said, so that the totals are not taken for complete.
  if (!registro_.Avvisi.isEmpty())
    Avvisa(QStringLiteral("Registro incompleto:\n") + registro_.Avvisi.join(u'\n'));
}

// A change made while the page is hidden is not lost by being skipped here, since showEvent builds
// again.
void PaginaRegistroRiepilogo::CostruisciSeAuto() {
  if (CheckBox_Auto->isChecked() && isVisible()) CostruisciRegistro();
}

// Switches between the full register and the totals per rate, and builds at once even with "Auto"
// off, provided the page is visible.
void PaginaRegistroRiepilogo::CheckBox_soloIVAClick() {
  const bool automatico = CheckBox_Auto->isChecked();
  if (CheckBox_soloIVA->isChecked()) {
    // The VAT-only listing consists of totals, so they are forced on and the extra data off.
    // Unticking leaves both boxes as they then stand.
    CheckBox_TotReg->setChecked(true);
    CheckBox3->setChecked(false);
  }
  // Ticked for a moment so that CostruisciSeAuto lets the build through; the person's own choice
  // is put back below.
  CheckBox_Auto->setChecked(true);
  AggiornaVisibilita();
  CostruisciSeAuto();
  // The visibility is worked out again after this, because the "Aggiorna" button depends on the
  // restored tick.
  CheckBox_Auto->setChecked(automatico);
  AggiornaVisibilita();
}

void PaginaRegistroRiepilogo::AggiornaVisibilita() {
  const bool solo = CheckBox_soloIVA->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Data, ComboBox1, Edit3_Reg,
                                                    CheckBox_TotReg, CheckBox3})
    w->setVisible(!solo);
  Edit3_Iva->setVisible(solo);
  // With "Auto" ticked each change rebuilds by itself, so the button is shown only without it.
  JvXPButton1->setVisible(!CheckBox_Auto->isChecked());
}

// The child controls are still alive in this body, since QWidget's destructor deletes them
// afterwards; MemorizzaImpostazioni can therefore read them.
PaginaRegistroRiepilogo::~PaginaRegistroRiepilogo() {
  // Only the page of a summary window stores them (a page shown on its own does not).
  if (mostrata_ && parentWidget() != nullptr) MemorizzaImpostazioni();
}

bool PaginaRegistroRiepilogo::MemorizzaImpostazioni() {
  // The shared settings are read again first, so that another station's values stay.
  const bool vendite = tipo_ != 5;
  const int data = std::max(0, ComboBox1->currentIndex());
  const QString titolo = Edit3_Reg->text().trimmed();
  const QString titoloIva = Edit3_Iva->text().trimmed();
  // Must come before the assignments below: it refreshes the same shared variables and would
  // overwrite the page's values if called after them.
  LoadMulti();
  (vendite ? DataRegistroVendite : DataRegistroAcquisti) = data;
  (vendite ? TitoloRegistroVendite : TitoloRegistroAcquisti) = titolo;
  (vendite ? TitoloLiqIvaVendite : TitoloLiqIvaAcquisti) = titoloIva;
  (vendite ? ColonneRegistroVendite : ColonneRegistroAcquisti) = configurazioneStampa_;
  // The VAT-only listing has the same four columns on both sides: one setting serves both.
  ColonneRegistroAlt = configurazioneIva_;
  return SaveMulti();
}

// When the whole window closes, window() is no longer visible, so mostrata_ stays true and the
// destructor stores the settings.
void PaginaRegistroRiepilogo::hideEvent(QHideEvent* evento) {
  QWidget::hideEvent(evento);
  // Another page chosen while the window stays open: the register is no longer the page shown.
  if (window()->isVisible()) mostrata_ = false;
}

// Builds whatever "Auto" says, and marks the page as the one shown, which the destructor relies
// on.
void PaginaRegistroRiepilogo::showEvent(QShowEvent* evento) {
  mostrata_ = true;
  QWidget::showEvent(evento);
  // The listed documents may have changed since the last build.
  CostruisciRegistro();
}

// Prints the grid's contents without building again, down to the last row of the last build.
// Columns count from 0, so the full layout ends at Numero - 1: with 12 columns, at 11. The
// VAT-only one ends at the tax column.
void PaginaRegistroRiepilogo::StampaRegistro() {
  const ColonneRegistroRiepilogo c = ColonneRegistroRiepilogoDi(Parametri());
  const bool solo = CheckBox_soloIVA->isChecked();
  const InsiemeColonne destra = Colonne({c.Imponibile, c.Imposta, c.Totale, c.RitAcc, c.Contrib});
  const InsiemeColonne centro = solo ? Colonne({c.Iva}) : Colonne({c.Prot, c.NDoc, c.Iva});
  StampaTesto(TabellaDaGriglia(*StringGrid3), solo ? 50 : 22, 0, solo ? c.Imposta : c.Numero - 1, 0,
              registro_.UltimaRiga, 0, InsiemeColonne(), destra, centro, true,
              solo ? configurazioneIva_ : configurazioneStampa_,
              solo ? Edit3_Iva->text() : Edit3_Reg->text(), QString());
}

}  // namespace qo
