// The panels of the retail sale window for its current row (pages "Totali" and "Info"): the
// labels made once, the row's values gathered from the grid, and the texts and warnings that
// ComponiInfoRigaVendita computes from them put into the labels.

#include "retail/sale/sale_totals.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/notes/record_notes.h"
#include "registry/windows/record_panel_services.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_services.h"
#include "retail/sale/sale_touch.h"
#include "retail/sale/sale_window.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/loading/goods_loading_rows.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include <functional>
#include <utility>

namespace qo {

using platform::CreaControllo;

namespace {

// Dynamic properties of the sale window: the first holds a pointer to the label set as void*, the
// second the code of the article whose notes were last shown.
constexpr const char* PropPannelliVendita = "qo_pannelli_riga_vendita";
constexpr const char* PropUltimeNoteVendita = "qo_ultime_note_vendita";
// Colours of the stock warnings (0x00BBGGRR).
constexpr int ColoreMancanzaVendita = 0x8080FF;
// With the bytes in the order blue, green, red, this is red 0xC0, green 0xE0, blue 0xED, a pale
// blue; the shortage colour above is a light red (0xFF, 0x80, 0x80).
constexpr int ColoreSottoMinimaVendita = 0xEDE0C0;

// Plain pointers to the labels of both pages, filled by CreaPannelliRigaVendita and read by the
// refresh functions. The members have no initial value, so a label added here must also be created
// there before anything reads it. Deleting the struct does not delete the labels.
struct PannelliRigaVendita {
  // "Totali".
  QLabel *CapSconto, *Sconto, *CapEsente, *Esente, *Quantita, *Somma;
  QLabel *CapListino, *PrezzoListino, *CapScontato, *PrezzoScontato;
  QLabel *CapGiacenza, *Giacenza, *CapMinima, *Minima, *CapRestano, *Restano;
  QLabel *Campo42, *Campo45;
  // "Info".
  QLabel* Prezzi[5];
  QLabel *ScontoConsigliato, *ScontoEffettivo, *NomeListino, *PrezzoMedio;
  QLabel *Costi[3], *CostoMedio, *Fornitori[3], *Ricarico, *CapCuIva, *CuIva;
  QLabel *CapPrezzoIva, *PrezzoIva, *CapImportoIva, *ImportoIva, *Iva, *CostiIva, *Info;
  QPushButton* ListinoApplicato;
  QWidget* PaginaInfo;
};

// Gives null while the property is not set, since an empty QVariant converts to a null pointer;
// callers test for it before touching the labels.
PannelliRigaVendita* PannelliVendita(FinestraVendita& f) {
  return static_cast<PannelliRigaVendita*>(f.property(PropPannelliVendita).value<void*>());
}

// A style sheet set again restyles the label even when it is the same: it is set only when it
// changes (the panels are refreshed at every code read).
void FoglioEtichettaVendita(QLabel* l, const QString& foglio) {
  if (l->styleSheet() != foglio) l->setStyleSheet(foglio);
}
// The sheet written here replaces the label's whole style sheet, so a background set by
// SfondoEtichettaVendita is lost, and the other way round.
void ColoreEtichettaVendita(QLabel* l, int colore) {
  FoglioEtichettaVendita(l, QStringLiteral("color: %1").arg(ColoreDaNumero(colore).name()));
}
// Switching the background off also empties the style sheet, and with it a text colour set
// earlier. Labels that have a field colour need ColoreEtichettaVendita again afterwards.
void SfondoEtichettaVendita(QLabel* l, int colore, bool attivo) {
  l->setAutoFillBackground(attivo);
  FoglioEtichettaVendita(
      l, attivo ? QStringLiteral("background-color: %1").arg(ColoreDaNumero(colore).name())
                : QString());
}

// Runs an action on a click or a double click of the label it watches.
class ClickEtichettaVendita : public QObject {
 public:
  // The filter is a child of genitore and is deleted with it; the caller still has to install it
  // on the label.
  ClickEtichettaVendita(QObject* genitore, QEvent::Type tipo, std::function<void()> azione)
      : QObject(genitore), tipo_(tipo), azione_(std::move(azione)) {}

 protected:
  // A matching event is consumed: the action runs and the label does not receive the event. Other
  // event types go on as usual. The mouse button is not looked at, so any button triggers the
  // action.
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == tipo_) {
      azione_();
      return true;
    }
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  QEvent::Type tipo_;
  std::function<void()> azione_;
};

// The quantity summary of the article shown, when committed quantities are kept.
void RiepilogoQuantitaVendita(FinestraVendita& f) {
  const ELEM* e = f.Finestra().ElementoArticolo;
  if (!QtaImpegnataOk || !f.Finestra().ArticoloTrovato || e == nullptr ||
      ArchivioArticoli == nullptr)
    return;
  // The summary is an optional service, so it is tested before the call and the click does nothing
  // when it is not set.
  if (ServiziPannelli().RiepilogoQuantita)
    ServiziPannelli().RiepilogoQuantita(QuantitaDaArticolo(e));
}

double NumeroCellaVendita(FinestraVendita& f, int k, int r, int codice) {
  bool errore = false;
  return ConvertiRealeFlag(f.Righe().Campo(k, r), codice, errore);
}

}  // namespace

// Builds both pages through the shared helper coppia, then connects the clicks and sets the field
// colours. Until it has run, MostraTotaliVendita skips the panel labels and AggiornaInfoRiga stops
// after refreshing the totals.
void CreaPannelliRigaVendita(FinestraVendita& f, QWidget* t, QWidget* info) {
  auto* pg = new PannelliRigaVendita;
  PannelliRigaVendita& p = *pg;
  // The signal comes from QObject's destructor, when the window's own part is already gone, so the
  // lambda captures just the pointer to free and does not use f.
  QObject::connect(&f, &QObject::destroyed, [pg] { delete pg; });
  f.setProperty(PropPannelliVendita, QVariant::fromValue(static_cast<void*>(pg)));
  auto etichetta = [](QWidget* w, const char* nome, const QString& testo = QString()) {
    return CreaControllo<QLabel>(w, nome, testo);
  };
  // Caption and value pairs side by side, colonne pairs to a line, so that the pages stay low
  // enough for the window to fit the screen.
  QGridLayout* g = nullptr;
  // Grid, pairs per line and pair counter are captured by reference in coppia, so the second page
  // reuses it after they are changed. The grid must be assigned before the first call.
  int colonne = 1;
  int n = 0;
  auto coppia = [&](QWidget* a, QWidget* b) {
    // Each pair takes two grid columns. With three pairs to a line, pair n = 4 goes to row 4 / 3 =
    // 1 and column (4 % 3) * 2 = 2, its value to column 3.
    const int riga = n / colonne;
    const int colonna = (n % colonne) * 2;
    g->addWidget(a, riga, colonna);
    g->addWidget(b, riga, colonna + 1);
    ++n;
  };

  g = new QGridLayout(t);
  g->setContentsMargins(0, 0, 0, 0);
  colonne = 3;
  coppia(p.CapSconto = etichetta(t, "Label_CapSconto", QStringLiteral("Sconto")),
         p.Sconto = etichetta(t, "Label_TotSconto"));
  coppia(p.CapEsente = etichetta(t, "Label_CapEsente", QStringLiteral("Esente")),
         p.Esente = etichetta(t, "Label_TotEsente"));
  coppia(p.Quantita = etichetta(t, "Label_TotQuantita"), p.Somma = etichetta(t, "Label_Somma"));
  coppia(p.CapListino = etichetta(t, "Label_CapListino", QStringLiteral("Prezzo Listino")),
         p.PrezzoListino = etichetta(t, "Label_PrezzoListino"));
  coppia(p.CapScontato = etichetta(t, "Label_CapScontato", QStringLiteral("Prezzo scontato")),
         p.PrezzoScontato = etichetta(t, "Label_PrezzoScontato"));
  coppia(p.CapGiacenza = etichetta(t, "Label_CapGiacenza", QStringLiteral("Qtà in Mag.")),
         p.Giacenza = etichetta(t, "Label_Giacenza"));
  coppia(p.CapMinima = etichetta(t, "Label_CapMinima", QStringLiteral("Scorta minima ")),
         p.Minima = etichetta(t, "Label_Minima"));
  coppia(p.CapRestano = etichetta(t, "Label_CapRestano", QStringLiteral("Restano")),
         p.Restano = etichetta(t, "Label_Restano"));
  coppia(p.Campo42 = etichetta(t, "Label_Campo42"), p.Campo45 = etichetta(t, "Label_Campo45"));
  // Three pairs fill columns 0 to 5; the empty column 6 takes the spare width, so the pairs stay
  // together on the left.
  g->setColumnStretch(6, 1);

  p.PaginaInfo = info;
  // This grid gets no parent here: it is filled first and then handed to LayoutPaginaScorrevole
  // together with the page.
  g = new QGridLayout;
  colonne = 4;
  // The counter restarts with the new grid. Left at the 9 pairs of the first page, the first price
  // would land in row 9 / 4 = 2, column 2.
  n = 0;
  for (int i = 0; i < 5; ++i) {
    // The names run from "Label_Listino1" to "Label_Listino5", with "Cap" added for the caption,
    // while the array index starts at 0.
    const QByteArray nome = "Label_Listino" + QByteArray::number(i + 1);
    coppia(etichetta(info, (nome + "Cap").constData(), QStringLiteral("Listino %1").arg(i + 1)),
           p.Prezzi[i] = etichetta(info, nome.constData()));
  }
  coppia(etichetta(info, "Label_CapScCons", QStringLiteral("Sconto consigliato")),
         p.ScontoConsigliato = etichetta(info, "Label_ScCons"));
  coppia(etichetta(info, "Label_CapScEff", QStringLiteral("Sconto effettivo")),
         p.ScontoEffettivo = etichetta(info, "Label_ScEff"));
  // The left cell is a button instead of a caption; AggiornaInfoRiga writes its text.
  coppia(p.ListinoApplicato = CreaControllo<QPushButton>(info, "Button_ListinoApplicato"),
         p.NomeListino = etichetta(info, "Label_NomeListino"));
  coppia(etichetta(info, "Label_CapPrMedio", QStringLiteral("Prezzo medio")),
         p.PrezzoMedio = etichetta(info, "Label_PrMedio"));
  static constexpr const char* capCosti[3] = {"C. ultimo", "C. penult.", "C. terzult."};
  for (int i = 0; i < 3; ++i) {
    const QByteArray nome = "Label_Costo" + QByteArray::number(i + 1);
    coppia(etichetta(info, (nome + "Cap").constData(), QString::fromUtf8(capCosti[i])),
           p.Costi[i] = etichetta(info, nome.constData()));
  }
  coppia(etichetta(info, "Label_CapCMedio", QStringLiteral("C. medio")),
         p.CostoMedio = etichetta(info, "Label_CMedio"));
  // The first supplier carries the caption; the other two get an empty label, because coppia needs
  // a widget for both cells.
  for (int i = 0; i < 3; ++i)
    coppia(etichetta(info, ("Label_Fornitore" + QByteArray::number(i + 1) + "Cap").constData(),
                     i == 0 ? QStringLiteral("Fornitori:") : QString()),
           p.Fornitori[i] =
               etichetta(info, ("Label_Fornitore" + QByteArray::number(i + 1)).constData()));
  coppia(etichetta(info, "Label_CapRicarico", QStringLiteral("Ricarico articolo")),
         p.Ricarico = etichetta(info, "Label_Ricarico"));
  coppia(p.CapCuIva = etichetta(info, "Label_CapCuIva", QStringLiteral("C.u.+ IVA")),
         p.CuIva = etichetta(info, "Label_CuIva"));
  coppia(etichetta(info, "Label_CapIva", QStringLiteral("IVA")),
         p.Iva = etichetta(info, "Label_PrezziIva"));
  coppia(p.CapPrezzoIva = etichetta(info, "Label_CapPrezzoIva"),
         p.PrezzoIva = etichetta(info, "Label_PrezzoIva"));
  coppia(p.CapImportoIva = etichetta(info, "Label_CapImportoIva"),
         p.ImportoIva = etichetta(info, "Label_ImportoIva"));
  // This text stands in the caption cell, and an empty label fills the value cell to complete the
  // pair.
  coppia(p.CostiIva = etichetta(info, "Label_CostiIva"), etichetta(info, "Label_CostiIvaVuota"));
  coppia(etichetta(info, "Label_CapInfo", QStringLiteral("Info")),
         p.Info = etichetta(info, "Label_Info"));
  // Four pairs use columns 0 to 7, so column 8 takes the spare width.
  g->setColumnStretch(8, 1);
  LayoutPaginaScorrevole(info, g);
  // A double click on a price passes list number i + 1, from 1 to 5. The index is copied into the
  // lambda, but the window is held by reference and must still exist when the click arrives.
  for (int i = 0; i < 5; ++i)
    p.Prezzi[i]->installEventFilter(new ClickEtichettaVendita(
        p.Prezzi[i], QEvent::MouseButtonDblClick, [&f, i] { UsaPrezzoListinoVendita(f, i + 1); }));
  p.Giacenza->installEventFilter(new ClickEtichettaVendita(p.Giacenza, QEvent::MouseButtonRelease,
                                                           [&f] { RiepilogoQuantitaVendita(f); }));

  // Caption colours of the article fields, each caption darker, each value plain (blue by
  // default).
  auto colori = [](QLabel* cap, QLabel* val, int campo) {
    // The fallback colours are in the same blue, green, red order: 0x000000 is black for captions
    // and 0xFF0000 is blue for values. A null label is skipped, for values whose caption keeps its
    // default look.
    if (cap != nullptr) ColoreEtichettaVendita(cap, ColoreCampoArticolo(campo, 0x000000, true));
    if (val != nullptr) ColoreEtichettaVendita(val, ColoreCampoArticolo(campo, 0xFF0000, false));
  };
  colori(p.CapGiacenza, p.Giacenza, 22);
  colori(p.CapMinima, p.Minima, 12);
  colori(nullptr, p.Campo45, 45);
  // The five prices take consecutive article fields, 6 to 10; in the same way the costs below take
  // 28 to 30 and the suppliers 24 to 26. The order of the arrays must follow that of the fields.
  for (int i = 0; i < 5; ++i) colori(nullptr, p.Prezzi[i], 6 + i);
  colori(nullptr, p.ScontoConsigliato, 11);
  colori(nullptr, p.PrezzoMedio, 36);
  for (int i = 0; i < 3; ++i) {
    colori(nullptr, p.Costi[i], 28 + i);
    colori(nullptr, p.Fornitori[i], 24 + i);
  }
  colori(nullptr, p.CostoMedio, 31);
  colori(nullptr, p.Info, 23);
  colori(nullptr, p.Ricarico, 15);
}

// Composes the texts once and uses them for the window's state, its main labels and, if they
// exist, the panel labels, so that the same total and quantity appear everywhere.
void MostraTotaliVendita(FinestraVendita& f, const TotaliVendita& t) {
  const TestiTotaliVendita testi = ComponiTestiTotaliVendita(t);
  f.Finestra().TotaleMostrato = testi.Totale;
  f.Finestra().QuantitaMostrata = testi.Quantita;
  f.Label_Imponibile->setText(QStringLiteral("Imponibile: ") + testi.Imponibile);
  f.Label_Iva->setText(QStringLiteral("Imposta: ") + testi.Imposta);
  f.Label_Totale->setText(QStringLiteral("Totale ") + testi.Totale);
  if (PannelliRigaVendita* p = PannelliVendita(f)) {
    p->Sconto->setText(testi.Sconto);
    // Caption and value are hidden together when the composed text is empty, so no caption stands
    // without a value; the exempt amount below works alike.
    p->CapSconto->setVisible(!testi.Sconto.isEmpty());
    p->Sconto->setVisible(!testi.Sconto.isEmpty());
    p->Esente->setText(testi.Esente);
    p->CapEsente->setVisible(!testi.Esente.isEmpty());
    p->Esente->setVisible(!testi.Esente.isEmpty());
    p->Quantita->setText(testi.Quantita);
    p->Somma->setText(QStringLiteral("Totale: ") + testi.Somma);
  }
  // Called last, once the state and the labels hold the new texts, and also when the panels do not
  // exist.
  AggiornaPannelloTouch(f);
}

// Refreshes the totals, reads the current row into a RigaInfoVendita, looks up its article, lets
// ComponiInfoRigaVendita compute the texts and flags, and writes them to the labels. Along the way
// it may show warnings and notes, and it updates the window's state and the row's marker.
void AggiornaInfoRiga(FinestraVendita& f) {
  f.AggiornaTotali();
  int r = f.RigaCorrente();
  PannelliRigaVendita* pp = PannelliVendita(f);
  // Rows count from 1, so a lower number means that there is no row to show. The totals have been
  // refreshed by then.
  if (r < 1 || pp == nullptr) return;
  PannelliRigaVendita& p = *pp;
  StatoFinestraVendita& s = f.Finestra();
  platform::Griglia& g = *f.Griglia();

  // "Crea con Dati riga" names the row's code.
  const RigheVendita& righe = f.Righe();
  const QString codiceRiga = righe.Campo(KvCodice, r);
  const bool rigaPiena =
      !codiceRiga.trimmed().isEmpty() || !righe.Campo(KvDescrizione, r).trimmed().isEmpty();
  // The actions are found by either of two object names. They are set before r can move to the row
  // above, so they refer to the row the cursor is really on.
  for (const char* nome : {"CreaconDatiriga1", "Creaconidatiriga1"})
    for (QAction* a : f.findChildren<QAction*>(QLatin1String(nome))) {
      a->setText(QStringLiteral("Crea \"") + codiceRiga + QLatin1Char('"'));
      a->setEnabled(rigaPiena);
    }
  // On an empty row in the code column the panels keep showing the row above.
  if (r > 1 && f.ColonnaCorrente() == f.Col(KvCodice) && !rigaPiena) --r;

  // From here on r is the row shown, which may not be the current one: with the cursor in the code
  // column of an empty row 4, values, RigaInfo and marker all concern row 3.
  RigaInfoVendita riga;
  riga.Codice = righe.Campo(KvCodice, r).trimmed();
  riga.Descrizione = righe.Campo(KvDescrizione, r);
  riga.Sconto = righe.Campo(KvSconto, r);
  riga.Quantita = NumeroCellaVendita(f, KvQuantita, r, CodFormatoQuantita);
  riga.Prezzo = NumeroCellaVendita(f, KvPrezzo, r, CodFormatoPrezzi);
  riga.Importo = NumeroCellaVendita(f, KvImporto, r, CodFormatoImportiRiga());
  riga.Iva = NumeroCellaVendita(f, KvIva, r, CodFormatoIva);
  const QString& codice = riga.Codice;
  // An empty code is not searched and counts as not found.
  ELEM* a = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1);
  const bool trovato = a != nullptr;
  // The result is stored even when nothing was found, so that a later click on the stock label
  // does not use the article of an earlier row.
  s.ArticoloTrovato = trovato;
  s.ElementoArticolo = a;
  s.ChiaveArticolo = trovato ? TestoElemento(a) : QString();
  s.RigaInfo = r;
  if (!trovato && !codice.isEmpty() && !riga.Descrizione.trimmed().isEmpty())
    AvvisoArticoloNonInAnagrafica(codice, riga.Descrizione);

  // Notes of the article, once per code in a row.
  RecArchivio* archivio = ArchivioArticoli;
  if (trovato && archivio != nullptr && archivio->DAT.NcNote > 0) {
    const QString riassunto = LeggiCampoElementoNumPulito(archivio, a, archivio->DAT.NcNote);
    // The stored code changes when notes are shown, not at every row. Going from A to B and back
    // to A shows A's notes again if B's were shown in between, but not if B had none to show.
    if (AvvisoNoteAbilitato(QLatin1Char('V'), riassunto) &&
        f.property(PropUltimeNoteVendita).toString() != codice) {
      // Stored before the notes appear, so a refresh that happens while they are on display does
      // not show them a second time.
      f.setProperty(PropUltimeNoteVendita, codice);
      QString nuovo;
      MostraNoteAnagrafica(LeggiCampoElementoNumPulito(archivio, a, 3).trimmed(), riassunto,
                           QString(), true, 0, a->CodiceInt, archivio, nuovo);
    }
  }

  ContestoInfoVendita contesto;
  contesto.Listino = f.Stato().ListinoAttivo;
  contesto.Reso = f.Stato().ResoOk;
  contesto.CostoVisibile = s.CostoVisibile;
  // The list price for the row's quantity (it tells whether the price table gave it).
  if (trovato) contesto.PrezzoListino = PrezzoArticoloRiga(f, righe.Campo(KvQuantita, r), false);
  // Read after the call to PrezzoArticoloRiga above, which sets this flag for the row's quantity;
  // read earlier, it would belong to a previous price request.
  contesto.PrezzoDaTabella = s.PrezzoDaTabella;
  const InfoRigaVendita i = ComponiInfoRigaVendita(riga, a, contesto);

  p.PrezzoListino->setText(i.PrezzoListino);
  p.CapScontato->setVisible(i.Scontato);
  p.PrezzoScontato->setVisible(i.Scontato);
  p.PrezzoScontato->setText(i.PrezzoScontato);
  ColoreEtichettaVendita(p.CapListino, i.ColoreCapListino);

  // Stock.
  p.Giacenza->setText(i.Giacenza);
  p.Giacenza->setCursor(i.ConImpegni ? Qt::PointingHandCursor : Qt::ArrowCursor);
  p.Giacenza->setToolTip(i.ConImpegni
                             ? QStringLiteral("Quantità in magazzino e quantità disponibile")
                             : QStringLiteral("Indica la quantità attuale esistente in Magazzino"));
  p.Minima->setText(i.Minima);
  const ScortaRigaVendita& sc = i.Scorta;
  p.CapRestano->setVisible(sc.RestanoVisibile);
  p.Restano->setVisible(sc.RestanoVisibile);
  p.Restano->setText(i.Restano);
  // Called with the flag in both cases, so the colour of an earlier shortage is removed when the
  // row shown no longer has one.
  SfondoEtichettaVendita(p.CapRestano, ColoreMancanzaVendita, sc.Mancanza);
  SfondoEtichettaVendita(p.Restano, ColoreMancanzaVendita, sc.Mancanza);
  if (sc.Mancanza) AvvisaQuantitaNonDisponibile(f, codice);
  if (sc.SottoMinima) {
    // The background sheet replaces the text colour of these two labels, which is why the other
    // branch sets the field colours again.
    SfondoEtichettaVendita(p.CapMinima, ColoreSottoMinimaVendita, true);
    SfondoEtichettaVendita(p.Minima, ColoreSottoMinimaVendita, true);
  } else {
    // The minimum-stock labels keep their field colours when not flagged (set once, not
    // cleared first: each style sheet set restyles the label).
    p.CapMinima->setAutoFillBackground(false);
    p.Minima->setAutoFillBackground(false);
    // Same field number and fallback colours as in CreaPannelliRigaVendita; a change there must be
    // made here too, or the labels change colour at the first refresh.
    ColoreEtichettaVendita(p.CapMinima, ColoreCampoArticolo(12, 0x000000, true));
    ColoreEtichettaVendita(p.Minima, ColoreCampoArticolo(12, 0xFF0000, false));
  }
  // The marker is written and the grid repainted when the value differs, which spares a repaint at
  // every refresh.
  if (righe.Cella(ColVenditaMarcatore, r) != sc.Marcatore) {
    f.Righe().ImpostaCella(ColVenditaMarcatore, r, sc.Marcatore);
    g.viewport()->update();
  }
  p.Campo42->setText(i.Campo42);
  p.Campo45->setText(i.Campo45);

  // The page "Info".
  for (int k = 0; k < 5; ++k) p.Prezzi[k]->setText(i.Prezzi[std::size_t(k)]);
  p.ScontoConsigliato->setText(i.ScontoConsigliato);
  p.ScontoEffettivo->setText(i.ScontoEffettivo);
  p.ListinoApplicato->setText(i.ListinoApplicato);
  p.NomeListino->setText(i.NomeListino);
  p.PrezzoMedio->setText(i.PrezzoMedio);
  for (std::size_t k = 0; k < 3; ++k) {
    p.Costi[k]->setText(i.Costi[k]);
    p.Fornitori[k]->setText(i.Fornitori[k]);
  }
  p.CostoMedio->setText(i.CostoMedio);
  p.Ricarico->setText(i.Ricarico);
  // Text and visibility are set separately: the text is written even while the pair is hidden.
  p.CapCuIva->setVisible(i.CuIvaVisibile);
  p.CuIva->setVisible(i.CuIvaVisibile);
  p.CuIva->setText(i.CuIva);
  p.Iva->setText(i.Iva);
  p.CostiIva->setText(i.CostiIva);
  p.CapPrezzoIva->setText(i.CapPrezzoIva);
  p.CapImportoIva->setText(i.CapImportoIva);
  p.PrezzoIva->setText(i.PrezzoIva);
  p.ImportoIva->setText(i.ImportoIva);
  // The VAT price, the VAT amount and the VAT costs appear or disappear together, following one
  // flag.
  for (QWidget* w : {static_cast<QWidget*>(p.CapPrezzoIva), static_cast<QWidget*>(p.PrezzoIva),
                     static_cast<QWidget*>(p.CapImportoIva), static_cast<QWidget*>(p.ImportoIva),
                     static_cast<QWidget*>(p.CostiIva)})
    w->setVisible(i.CostiVisibili);
  // The info text cut to the page's width.
  QLabel* infoTesto = p.Info;
  // The width is read at each refresh, so the cut fits the page as it is at that moment.
  const int larghezza = p.PaginaInfo->width();
  const QFontMetrics metriche = infoTesto->fontMetrics();
  // The function tells AccorciaFornitori whether a text fits, leaving 6 pixels free at the right.
  // With the label at x = 300 and a page 500 wide, texts up to 194 pixels pass. A page without a
  // width yet accepts any text.
  infoTesto->setText(AccorciaFornitori(i.Info, [&](const QString& t) {
    return larghezza <= 0 || infoTesto->x() + metriche.horizontalAdvance(t) + 6 <= larghezza;
  }));
  MostraFotoVendita(f);
}

}  // namespace qo
