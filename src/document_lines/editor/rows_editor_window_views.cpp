// The rows editor's controls filled from the records its rules compute (the entries, the
// preparation of a document, the registries' captions, the entry options) and read back.

#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document_records.h"
#include "platform/menu_accelerators.h"
#include "registry/tables/grid_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>

namespace qo {

// The lists are keyed by the menu entry's name and are partial: an entry not named keeps its
// state, and if a name comes twice in a list the later value wins. Visibility and tool tips also
// reach the toolbar button of the same name, while the enabled state and the caption are given to
// the action alone.
void TFormMfat3::ApplicaVociDettaglio(const VociComandiDettaglio& v) {
  for (const auto& [nome, visibile] : v.visibili) {
    if (QAction* voce = Voce(QLatin1String(nome))) voce->setVisible(visibile);
    MostraTasto(QLatin1String(nome), visibile);
  }
  for (const auto& [nome, abilitato] : v.abilitate)
    if (QAction* voce = Voce(QLatin1String(nome))) voce->setEnabled(abilitato);
  for (const auto& [nome, testo] : v.didascalie)
    platform::ImpostaCaption(Voce(QLatin1String(nome)), testo);
  for (const auto& [nome, testo] : v.suggerimenti) {
    if (QAction* voce = Voce(QLatin1String(nome))) voce->setToolTip(testo);
    // A widget's tool tip set again sends its change event anyway (an action's does not).
    QToolButton* tasto = Tasto(QLatin1String(nome));
    if (tasto != nullptr && tasto->toolTip() != testo) tasto->setToolTip(testo);
  }
}

// Brings the controls to their starting state for a document. The position box is set without a
// signal blocker, so unlike in PosizioneFileCollegatoIniziale its handlers run if the value was
// not already 1.
void TFormMfat3::ApplicaPreparazioneDettaglio(const PreparazioneDettaglio& p) {
  JvSg->setColumnCount(NumColonneDettaglio);
  SpinEdit_Posizione->setValue(1);
  RadioButton_RateAuto->setChecked(true);
  ApplicaVociDettaglio(p.voci);
  Label_QtaMag->setVisible(p.giacenza);
  Button_Dupl->setVisible(p.duplica);
  Button_Cartella->setVisible(p.cartella);
  CheckBox_Sottoscorta->setVisible(p.sottoscorta);
  CheckBox_Foto->setVisible(p.foto);
  CheckBox_QtaPos->setVisible(p.soloQtaPositiva);
  Label_Prezzo->setText(p.testoPrezzo);
  Label_PrezzoScontato->setText(p.testoPrezzoScontato);
  Label_Restano->setText(p.testoRestano);
  BitBtn7->setVisible(p.contabilizza);
  RadioButton_Prezzo->setText(p.testoSceltaPrezzo);
}

void TFormMfat3::ApplicaDidascalieArchivi(const DidascalieArchiviDettaglio& d) {
  if (QAction* menu = Voce(QStringLiteral("MenuArticoli"))) menu->setText(d.articoli);
  // Run before the party's button is written below: if these lists also name MenuCliente, the
  // caption and tool tip in d.parte and d.suggerimentoParte are the ones that stay.
  ApplicaVociDettaglio(d.voci);
  if (QToolButton* anag = Tasto(QStringLiteral("MenuCliente"))) {
    anag->setText(d.parte);
    anag->setToolTip(d.suggerimentoParte);
  }
  Button_RiportaScad->setToolTip(d.suggerimentoScadenze);
  CheckBox_InsNvo->setText(d.nuovoProdotto);
  Button_VisArt->setText(d.visualizzaArticolo);
  Button_RiportaScad->setVisible(d.anagrafiche);
}

// The two move buttons and the number of rows to move are switched together, since that number
// serves only the moves.
void TFormMfat3::ApplicaVociRighe(const VociComandiDettaglio& v, bool spostaRighe) {
  ApplicaVociDettaglio(v);
  Button_Su->setEnabled(spostaRighe);
  Button_Giu->setEnabled(spostaRighe);
  SpinEdit_Righe->setEnabled(spostaRighe);
}

void TFormMfat3::CursoreInizioRighe() {
  // Row 0 holds the headings, so a grid with a single row has no place for the cursor and it is
  // left where it is. setCurrentCell takes the row first, while Cella and ImpostaCella take the
  // column first.
  if (JvSg->rowCount() > 1) JvSg->setCurrentCell(1, ColCodice());
}

// Codes without a case, such as 1 and 5, mean the totals page. So does a page that is not
// available now: code 4 with the "Prima Nota" tab hidden opens the totals, so the window never
// starts on a hidden tab.
void TFormMfat3::MostraPaginaIniziale(int codice) {
  QWidget* pagina = TabSheet_Totali;
  switch (codice) {
    case 2:
      pagina = TabSheet_Info;
      break;
    case 3:
      pagina = TabSheet_Vari;
      break;
    case 4:
      pagina = TabSheet_PrimaNota;
      break;
    case 6:
      pagina = TabSheet_Riepilogo;
      break;
    case 7:
      pagina = TabSheet_Touch;
      break;
    case 8:
      pagina = TabSheet_Tastiera;
      break;
    case 9:
      pagina = TabSheet_Note;
      break;
    default:
      break;
  }
  AttivaPagina(PaginaVisibile(pagina) ? pagina : TabSheet_Totali);
}

// The print-total tick and the start page are not written here, though LeggiCaselleOpzioni reads
// both. Once SeguiOpzioniDettaglio has connected the boxes, each one that changes here rewrites
// opzioni_ from boxes only partly set, so o must then be a separate record and not opzioni_
// itself.
void TFormMfat3::MostraOpzioniDettaglio(const OpzioniDettaglio& o) {
  CheckBox_RicCod->setChecked(o.ricercaCodice);
  CheckBox_RicDes->setChecked(o.ricercaDescrizione);
  CheckBox_AggQta->setChecked(o.aggiornaQta);
  CheckBox_Nascondi->setChecked(o.nascondi);
  CheckBox_Foto->setChecked(o.foto);
  CheckBox_QtaPos->setChecked(o.soloQtaPositiva);
  CheckBox_Sottoscorta->setChecked(o.sottoscorta);
  CheckBox_InsNvo->setChecked(o.nuovoProdotto);
  CheckBox_Rip->setChecked(o.riporta);
  CheckBox_RipArt->setChecked(o.riportaArticolo);
  CheckBox_RipBar->setChecked(o.riportaBarre);
  CheckBox_RipFor->setChecked(o.riportaFornitore);
  CheckBox_Maiusc->setChecked(o.maiuscolo);
  CheckBox_Colori->setChecked(o.colori);
  MostraModoImporto(CaselleDelModoImporto(o.modoImporto));
}

// The ticks are read whether or not their boxes are shown, so an option hidden by
// VistaOpzioniRicerca still enters the record with its last state.
OpzioniDettaglio TFormMfat3::LeggiCaselleOpzioni() const {
  OpzioniDettaglio o;
  o.ricercaCodice = CheckBox_RicCod->isChecked();
  o.ricercaDescrizione = CheckBox_RicDes->isChecked();
  o.aggiornaQta = CheckBox_AggQta->isChecked();
  o.nascondi = CheckBox_Nascondi->isChecked();
  o.foto = CheckBox_Foto->isChecked();
  o.soloQtaPositiva = CheckBox_QtaPos->isChecked();
  o.sottoscorta = CheckBox_Sottoscorta->isChecked();
  o.nuovoProdotto = CheckBox_InsNvo->isChecked();
  o.riporta = CheckBox_Rip->isChecked();
  o.riportaArticolo = CheckBox_RipArt->isChecked();
  o.riportaBarre = CheckBox_RipBar->isChecked();
  o.riportaFornitore = CheckBox_RipFor->isChecked();
  o.maiuscolo = CheckBox_Maiusc->isChecked();
  o.colori = CheckBox_Colori->isChecked();
  o.totaleStampa = CheckBox_TotStampa->isChecked();
  o.modoImporto = CalcolaModoImporto(CheckBox_Importo->isChecked(), RadioButton_Prezzo->isChecked(),
                                     CheckBox_ScPiu->isChecked());
  // The list counts from 0 and the page codes from 1, as MostraPaginaIniziale takes them: index 3
  // gives 4. With no choice in the list (index -1) the result is 0, which opens the totals page.
  o.pagina = ComboBox_Pagina->currentIndex() + 1;
  return o;
}

// Keeps opzioni_ equal to the controls: read once now, then read whole again at each change. Call
// it once only, since a second call would connect every control again and repeat each reading. An
// option added to LeggiCaselleOpzioni needs its control in this list too, or opzioni_ would go
// stale.
void TFormMfat3::SeguiOpzioniDettaglio() {
  const auto leggi = [this] { opzioni_ = LeggiCaselleOpzioni(); };
  leggi();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           CheckBox_RicCod, CheckBox_RicDes, CheckBox_AggQta, CheckBox_Nascondi, CheckBox_Foto,
           CheckBox_QtaPos, CheckBox_Sottoscorta, CheckBox_InsNvo, CheckBox_Rip, CheckBox_RipArt,
           CheckBox_RipBar, CheckBox_RipFor, CheckBox_Maiusc, CheckBox_Colori, CheckBox_TotStampa,
           CheckBox_Importo, RadioButton_Sconto, RadioButton_Prezzo, CheckBox_ScPiu})
    connect(b, &QAbstractButton::toggled, this, leggi);
  connect(ComboBox_Pagina, &QComboBox::currentIndexChanged, this, leggi);
}

// The visibility is worked out last because VistaOpzioniRicerca reads the ticks set just above;
// called earlier it would show the boxes of the former mode.
void TFormMfat3::MostraModoImporto(const CaselleModoImporto& c) {
  CheckBox_Importo->setChecked(c.importo);
  CheckBox_ScPiu->setChecked(c.scontoPiu);
  RadioButton_Sconto->setChecked(c.sconto);
  RadioButton_Prezzo->setChecked(c.prezzo);
  VistaOpzioniRicerca();
}

void TFormMfat3::ImpostaTotaleStampa(bool totale) {
  CheckBox_TotStampa->setChecked(totale);
}

void TFormMfat3::MostraRiportaCodice(bool articolo, bool fornitore) {
  CheckBox_RipArt->setChecked(articolo);
  CheckBox_RipFor->setChecked(fornitore);
}

// Derives what is shown from the ticks alone and changes no tick. With CheckBox_Importo ticked and
// RadioButton_Prezzo chosen, both radio buttons show but CheckBox_ScPiu stays hidden, as it
// belongs to the discount choice. Code that sets one of these ticks with signals blocked has to
// call this afterwards.
void TFormMfat3::VistaOpzioniRicerca() {
  const bool riporta = CheckBox_Rip->isChecked();
  for (QCheckBox* c : {CheckBox_RipArt, CheckBox_RipBar, CheckBox_RipFor}) c->setVisible(riporta);
  const bool importo = CheckBox_Importo->isChecked();
  RadioButton_Sconto->setVisible(importo);
  RadioButton_Prezzo->setVisible(importo);
  CheckBox_ScPiu->setVisible(importo && RadioButton_Sconto->isChecked());
  MostraPagina(TabSheet_Riepilogo, CheckBox_TotStampa->isChecked());
}

bool TFormMfat3::FileXmlMostrato() const {
  return Button_FtPa->isVisible();
}

void TFormMfat3::MostraTitoloDettaglio(const QString& titolo, bool modificato) {
  setWindowTitle(titolo);
  BitBtn1->setText(modificato ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"));
}

void TFormMfat3::VistaPannelloTotali() {
  // The photo and the analysis group share, 210 to 150, the room the page leaves beside the
  // totals, the panel's labels and the check boxes (their stretch is set when the page is
  // built), so that the check boxes are never pushed out of sight; here only their bounds.
  Panel_Foto->setMinimumWidth(70);
  Panel_Foto->setMaximumWidth(420);
  GroupBox_Analisi->setMinimumWidth(0);
  GroupBox_Analisi->setMaximumWidth(300);
}

void TFormMfat3::VistaTastiera() {
  if (Panel_Tastiera == nullptr) return;
  // The width left after 42 pixels is shared among 13 keys, rounded down and never under 10: a
  // panel of 1000 gives 958 / 13 = 73, one of 150 would give 8 and so takes 10.
  const int u = std::max(10, (Panel_Tastiera->width() - 42) / 13);
  for (auto it = TastiTastiera.cbegin(); it != TastiTastiera.cend(); ++it)
    it.value()->setMinimumWidth(u);
}

// The answer depends on the window's width and on the photo box, so it holds only until one of
// them changes and the method has to be called again then.
void TFormMfat3::VistaGruppoAnalisi(bool senzaAnalisi) {
  GroupBox_Analisi->setVisible(
      !GruppoAnalisiNascosto(CheckBox_Foto->isChecked(), width(), senzaAnalisi));
}

// All three must hold: the instalments page is available, the instalments are set to manual, and
// the caller allows it. The first two are read from the controls at the call.
void TFormMfat3::MostraPulsanteCalcola(bool ammesso) {
  Button_Calcola->setVisible(PaginaVisibile(TabSheet_Scadenze) &&
                             RadioButton_RateMan->isChecked() && ammesso);
}

// This grid lies on its side: each VAT line is a column, with rate, taxable amount and rounding in
// rows 0, 1 and 2. Lines count from 1, so column 0 is not written and slot 0 of the arrays is not
// used. LeggiArrotondamenti relies on the same layout, and the two must change together.
void TFormMfat3::MostraArrotondamenti(const ArrotondamentiIva& a) {
  platform::Griglia& g = *JvSg_Arrot;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    g.ImpostaCella(i, 0, a.aliquota[static_cast<std::size_t>(i)]);
    g.ImpostaCella(i, 1, a.imponibile[static_cast<std::size_t>(i)]);
    g.ImpostaCella(i, 2, a.arrotondamento[static_cast<std::size_t>(i)]);
  }
  MostraArrotondamentoTotale(a.totale);
}

ArrotondamentiIva TFormMfat3::LeggiArrotondamenti() const {
  const platform::Griglia& g = *JvSg_Arrot;
  ArrotondamentiIva a;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    const auto k = static_cast<std::size_t>(i);
    a.aliquota[k] = g.Cella(i, 0);
    a.imponibile[k] = g.Cella(i, 1);
    a.arrotondamento[k] = g.Cella(i, 2);
  }
  a.totale = TestoArrotondamentoTotale();
  return a;
}

// Each field is optional: an absent one leaves the cell alone, while a present but empty text
// blanks it. Records are applied in order, so a later one for the same row wins.
void TFormMfat3::ApplicaModificheRighe(std::span<const ModificaRigaDettaglio> modifiche) {
  platform::Griglia& g = *JvSg;
  const auto scrivi = [&g](int colonna, int riga, const std::optional<QString>& testo) {
    if (testo) g.ImpostaCella(colonna, riga, *testo);
  };
  for (const ModificaRigaDettaglio& m : modifiche) {
    const int r = m.riga;
    // Clearing comes before the writes, so a record can empty a row and fill it at once: with
    // svuota and only quantita "5", the quantity ends as 5 and the old discount and price are
    // gone. Column 0, the code, the description and the sixth additional column survive the
    // clearing.
    if (m.svuota) {
      const int colonna6 = ColonnaAggiuntiva(6);
      for (int c = 1; c < g.columnCount(); ++c)
        if (c != ColCodice() && c != ColDescrizione() && c != colonna6) g.ImpostaCella(c, r, {});
    }
    scrivi(ColCodice(), r, m.codice);
    scrivi(ColDescrizione(), r, m.descrizione);
    scrivi(ColQuantita(), r, m.quantita);
    scrivi(ColSconto(), r, m.sconto);
    scrivi(ColPrezzo(), r, m.prezzo);
    scrivi(ColImporto(), r, m.importo);
    scrivi(ColIva(), r, m.iva);
    scrivi(ColUnita(), r, m.unita);
    scrivi(ColColli(), r, m.colli);
    for (int n = 1; n <= 12; ++n) scrivi(ColonnaAggiuntiva(n), r, m.colonne[n]);
    for (int n = 1; n <= 4; ++n) scrivi(ColCategoria(n), r, m.categoria[n]);
    // The cost column keeps a hidden cost scrambled.
    if (m.costo)
      g.ImpostaCella(ColCosto(), r, m.costo->isEmpty() ? QString() : TestoCostoRiga(*m.costo));
  }
}

void TFormMfat3::EstendiRigheDettaglio(int soglia, int righe) {
  EstendiGrigliaJv(*JvSg, soglia, righe);
}

int TFormMfat3::UltimaRigaPienaDettaglio() const {
  return platform::UltimaRigaPiena(*JvSg, 1, -1);
}

// Searches from the bottom up and stops at the first row with a code or a description, so blank
// rows above it are counted: rows 2 and 7 filled give 7. A row with only a quantity or a price
// does not count. Row 0 holds the headings, so 0 means no row in use.
int TFormMfat3::RigheUsateDettaglio() const {
  const platform::Griglia& g = *JvSg;
  const int codice = ColCodice();
  const int descrizione = ColDescrizione();
  // Blank as QString::trimmed sees it, without the trimmed copy of each cell.
  const auto pieno = [](const QString& cella) {
    return std::any_of(cella.begin(), cella.end(), [](QChar c) { return !c.isSpace(); });
  };
  for (int r = g.rowCount() - 1; r >= 1; --r) {
    if (pieno(g.Cella(codice, r)) || pieno(g.Cella(descrizione, r))) return r;
  }
  return 0;
}

CelleRigaDettaglio TFormMfat3::CelleRiga(int riga) const {
  return CelleRiga(riga, TutteLeCelle);
}

// Reads only the cells whose bits are set in celle, to spare the grid readings a caller doesn't
// need; the other fields stay empty, which can't be told from a blank cell.
CelleRigaDettaglio TFormMfat3::CelleRiga(int riga, unsigned celle) const {
  const platform::Griglia& g = *JvSg;
  CelleRigaDettaglio c;
  // celle is captured by reference on purpose: the mask gains a bit further down, and the later
  // calls must see it.
  const auto leggi = [&](unsigned cella, QString& testo, int colonna) {
    if (celle & cella) testo = g.Cella(colonna, riga);
  };
  leggi(CellaCodice, c.codice, ColCodice());
  leggi(CellaQuantita, c.quantita, ColQuantita());
  leggi(CellaSconto, c.sconto, ColSconto());
  // The discount has to be read before this test and the description after it. A caller asking for
  // the description only on discounted rows must also ask for CellaSconto, because without it
  // c.sconto is empty and the description is not added.
  if ((celle & CellaDescrizioneSeSconto) && !c.sconto.trimmed().isEmpty())
    celle |= CellaDescrizione;
  leggi(CellaDescrizione, c.descrizione, ColDescrizione());
  leggi(CellaPrezzo, c.prezzo, ColPrezzo());
  leggi(CellaImporto, c.importo, ColImporto());
  leggi(CellaIva, c.iva, ColIva());
  leggi(CellaUnita, c.unita, ColUnita());
  leggi(CellaColli, c.colli, ColColli());
  // The cell goes through TestoCostoRiga here just as it does when ApplicaModificheRighe writes
  // it, so callers on both sides handle the plain cost.
  if (celle & CellaCosto) c.costo = TestoCostoRiga(g.Cella(ColCosto(), riga));
  for (int n = 1; n <= 4; ++n)
    leggi(CellaCategorie, c.categoria[static_cast<std::size_t>(n)], ColCategoria(n));
  for (int n = 1; n <= 12; ++n)
    leggi(CellaColonne, c.colonne[static_cast<std::size_t>(n)], ColonnaAggiuntiva(n));
  leggi(CellaDistinta, c.distinta, ColonnaDistintaRiga);
  return c;
}

// Counts rows 1 to riga, that one included: codes on rows 1, 3 and 4 with riga = 3 give 2. A riga
// of 0 gives 0.
int TFormMfat3::RigheConCodiceFino(int riga) const {
  const platform::Griglia& g = *JvSg;
  const int colonna = ColCodice();
  int n = 0;
  for (int r = 1; r <= riga; ++r)
    if (!g.Cella(colonna, r).trimmed().isEmpty()) ++n;
  return n;
}

QString TFormMfat3::ImportoDigitato(int riga) const {
  return JvSg->Cella(ColImporto(), riga);
}

int TFormMfat3::RigaCorrenteDettaglio() const {
  return JvSg->currentRow();
}

QString TFormMfat3::TestoIvaRiga(int riga) const {
  return JvSg->Cella(ColIva(), riga);
}

void TFormMfat3::PortaCursoreIva(int riga) {
  JvSg->setCurrentCell(riga, ColIva());
}

// Element 0 stands for grid row 1, so row r is found at r - 1. The cell is tested as stored,
// without TestoCostoRiga, because only its being blank or not matters.
std::vector<bool> TFormMfat3::CostiScrittiRighe(int righe) const {
  std::vector<bool> scritti;
  for (int r = 1; r <= righe; ++r)
    scritti.push_back(!JvSg->Cella(ColCosto(), r).trimmed().isEmpty());
  return scritti;
}

// Works on the window that FinestraDettaglio returns, for callers that don't hold it. The single
// record is passed as a span of one, without a copy.
void ApplicaModificaCelleRiga(const ModificaCelleRiga& m) {
  TFormMfat3& f = FinestraDettaglio();
  f.ApplicaModificheRighe({&m.celle, 1});
  platform::Griglia& g = *f.JvSg;
  const int r = m.celle.riga;
  // Written after the common changes, so a category given here replaces one that m.celle set for
  // the same row.
  for (int n = 1; n <= 4; ++n)
    if (const auto& testo = m.categoria[static_cast<std::size_t>(n)])
      g.ImpostaCella(ColCategoria(n), r, *testo);
  if (m.distinta) g.ImpostaCella(ColonnaDistintaRiga, r, *m.distinta);
  // Column 0 is outside the clearing in ApplicaModificheRighe, so a row's mark changes here only
  // when the record carries one.
  if (m.marca) g.ImpostaCella(0, r, *m.marca);
}

}  // namespace qo
