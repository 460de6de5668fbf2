/*
 * Builds the default contract layouts in code, as one full page or as two separate pages.
 * ModelloContrattoPredefinito sets up the sheet and passes a CtrModulo down a chain of section
 * functions; each draws from the height y it is given and returns the height where the next may
 * start. The texts hold "[CH" references rather than data, so the field numbers here must agree
 * with the order in which the contract's list is filled. InstallaModuliContratto offers the
 * layouts by name for installation.
 */
#include "printing/defaults/contract_layouts.h"

#include "printing/defaults/default_layouts.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "printing/layout/document_layout_file.h"

#include <memory>

namespace qo {

namespace {

// Measures in millimetres on an A4 sheet, font sizes in points.
constexpr int CtrGrassetto = 1;
constexpr int CtrSinistra = 1, CtrCentro = 2, CtrDestra = 3;
// Both greys have three equal bytes, so they look the same whichever end the red byte is at.
constexpr int CtrGrigio = 0x606060;
constexpr int CtrGrigioChiaro = 0xEBEBEB;
// Left and right edges of the print area: 210 - 12 = 198, which leaves 186 mm of width.
constexpr double CtrMargine = 12, CtrFine = 198;

// The published fields of the contract ("[CH" + n + "]"), by their place in the list.
constexpr int CtrProtocollo = 1, CtrDataRif = 2, CtrOperatore = 3, CtrDataConferma = 9;
// Holder n (from 0) starts at 10 + 8 * n, so the four take fields 10 to 41, right up to
// CtrPropone.
constexpr int CtrCliente1 = 10;  // eight fields a holder
constexpr int CtrPropone = 42, CtrDescrizione1 = 46, CtrDurata = 48, CtrDal = 50, CtrRichieste = 52;
// Four columns of eight rows fill fields 53 to 84. A change in rows or columns moves every number
// after them.
constexpr int CtrImporti = 53;  // column by column, eight rows each
// The first of three totals in a row, 85 to 87.
constexpr int CtrTotale = 85;
// Five columns of six rows fill fields 88 to 117, just before CtrTotaleAcconti.
constexpr int CtrPagamenti = 88;  // column by column, six rows each
constexpr int CtrTotaleAcconti = 118, CtrRestano = 119, CtrDocumenti = 120,
              CtrDescrVaccinazione = 124, CtrEmail = 125;
// Caption e is field 126 + e, so the last one, CtrEtDocNecessari (23), is field 149 and the table
// titles follow from 150.
constexpr int CtrEtichette = 126;  // the 24 captions
constexpr int CtrTitoliImporti = 150, CtrTitoliPagamenti = 154;
// Captions by their place in the labels table.
constexpr int CtrEtTitolo = 0, CtrEtOperatore = 1, CtrEtDataRif = 7, CtrEtDataConferma = 8,
              CtrEtPropone = 9, CtrEtItinerario = 13, CtrEtDurata = 14, CtrEtNotti = 15,
              CtrEtRichieste = 16, CtrEtPassaporto = 17, CtrEtDal = 21, CtrEtAl = 22,
              CtrEtDocNecessari = 23;

// Must give the same form as ChiaveDati, since that is the reference a layout text makes to an
// entry.
QString Ch(int n) {
  return QStringLiteral("[CH") + QString::number(n) + u']';
}
QString ChEt(int etichetta) {
  return Ch(CtrEtichette + etichetta);
}

RecParDoc2 CtrVoce(double x, double y, double lunghezza, int dimensione, int stile = 0,
                   int allineamento = CtrSinistra, int colore = 0) {
  return VoceModuloPredefinito(x, y, lunghezza, dimensione, stile, allineamento, colore);
}

// Collects the texts and figures of one layout. It holds a reference to the TParametriDocumento,
// which must outlive it, and counts the constant texts used so far.
class CtrModulo {
 public:
  explicit CtrModulo(TParametriDocumento& p) : p_(p), figure_(p) {}
  void Testo(const QString& testo, const RecParDoc2& voce) {
    // The count rises before the write, so slots 1 to 210 are filled and slot 0 is left alone.
    // Further texts are dropped without notice; the one-page contract uses 147.
    if (n_ >= 210) return;  // constants 1 to 210 print on every page
    ++n_;
    p_.TestiCostanti[n_] = testo;
    p_.SezCostanti[n_] = voce;
  }
  // A caption in grey and its value beside it.
  void Campo(const QString& etichetta, double x, double y, const QString& valore, double xValore,
             double lunghezza) {
    // The caption stops 1 mm short of its value: from x 12 to a value at 36 it gets 23 mm.
    Testo(etichetta, CtrVoce(x, y, xValore - x - 1, 7, 0, CtrSinistra, CtrGrigio));
    Testo(valore, CtrVoce(xValore, y, lunghezza, 9));
  }
  void Figura(int tipo, double x1, double y1, double x2, double y2, int linee, int sfondo,
              const QString& nota) {
    figure_.Aggiungi(tipo, x1, y1, x2, y2, linee, sfondo, nota);
  }
  // Call it once, after the last Figura and before the layout is handed on.
  void Chiudi() { figure_.Chiudi(); }

 private:
  TParametriDocumento& p_;
  int n_ = 0;
  FigureModulo figure_;
};

// The title and the contract's number and dates.
double CtrRiferimenti(CtrModulo& m, double y, bool completo) {
  // The title spans the whole print area so that centring it centres it on the sheet.
  m.Testo(ChEt(CtrEtTitolo),
          CtrVoce(CtrMargine, y, CtrFine - CtrMargine, 14, CtrGrassetto, CtrCentro));
  y += 8;
  m.Campo(QStringLiteral("Protocollo N."), CtrMargine, y, Ch(CtrProtocollo), 36, 28);
  m.Campo(ChEt(CtrEtDataRif), 70, y, Ch(CtrDataRif), 95, 28);
  m.Campo(ChEt(CtrEtDataConferma), 128, y, Ch(CtrDataConferma), 160, 38);
  if (!completo) return y + 8;
  // Operatore, Fornitori, ContattoFornitore, Telefono, Cellulare, PraticaN in two columns.
  for (int i = 0; i < 6; ++i) {
    // Integer division puts two fields on each row: i = 3 falls on the second row, right column.
    // With y at 20 that is height 30 and x 105.
    const double yi = y + 5 + 5 * (i / 2);
    const double x = i % 2 == 0 ? CtrMargine : 105;
    // Captions 1 to 6 and fields 3 to 8 run in the same order, so one index serves both.
    m.Campo(ChEt(CtrEtOperatore + i), x, yi, Ch(CtrOperatore + i), x + 28, 64);
  }
  // Clears the three rows, the last of which stands at y + 15.
  return y + 22;
}

// The four holders, three lines each.
double CtrClienti(CtrModulo& m, double y) {
  for (int n = 0; n < 4; ++n) {
    const int c = CtrCliente1 + 8 * n;
    m.Testo(Ch(c), CtrVoce(CtrMargine, y, CtrFine - CtrMargine, 9, CtrGrassetto));
    // Several fields share one text, so they run on after each other and an empty one leaves just
    // its blanks instead of a gap of fixed width.
    m.Testo(Ch(c + 1) + QStringLiteral("  ") + Ch(c + 2) + QStringLiteral("  ") + Ch(c + 3),
            CtrVoce(CtrMargine + 4, y + 4, CtrFine - CtrMargine - 4, 8));
    m.Testo(Ch(c + 4) + QStringLiteral("  ") + Ch(c + 5) + QStringLiteral("  ") + Ch(c + 6) +
                QStringLiteral("  ") + Ch(c + 7),
            CtrVoce(CtrMargine + 4, y + 8, CtrFine - CtrMargine - 4, 8));
    y += 12;
  }
  return y;
}

// The proposal: who proposes, the product, the catalogue, the description, the length and the
// dates, the special requests.
double CtrProposta(CtrModulo& m, double y) {
  m.Campo(ChEt(CtrEtPropone), CtrMargine, y, Ch(CtrPropone), 55, 143);
  m.Campo(ChEt(CtrEtPropone + 1), CtrMargine, y + 5, Ch(CtrPropone + 1), 55, 143);
  m.Campo(ChEt(CtrEtPropone + 2), CtrMargine, y + 10, Ch(CtrPropone + 2), 55, 70);
  m.Campo(ChEt(CtrEtPropone + 3), 130, y + 10, Ch(CtrPropone + 3), 145, 53);
  m.Campo(ChEt(CtrEtItinerario), CtrMargine, y + 15, Ch(CtrDescrizione1), 55, 143);
  // The second description line has no caption and starts at x 55, under the value of the first.
  m.Testo(Ch(CtrDescrizione1 + 1), CtrVoce(55, y + 20, 143, 9));
  m.Campo(ChEt(CtrEtDurata), CtrMargine, y + 25, Ch(CtrDurata), 55, 40);
  m.Campo(ChEt(CtrEtNotti), 100, y + 25, Ch(CtrDurata + 1), 130, 68);
  m.Campo(ChEt(CtrEtDal), CtrMargine, y + 30, Ch(CtrDal), 55, 40);
  m.Campo(ChEt(CtrEtAl), 100, y + 30, Ch(CtrDal + 1), 130, 68);
  m.Campo(ChEt(CtrEtRichieste), CtrMargine, y + 35, Ch(CtrRichieste), 55, 143);
  return y + 42;
}

struct CtrColonna {
  double x, lunghezza;
  int allineamento;
};

// A table: the titles on a grey band, then the rows, column by column in the published list.
double CtrTabella(CtrModulo& m, double y, int primoTitolo, int primaCella, int righe,
                  const std::vector<CtrColonna>& colonne, const QString& nota) {
  m.Figura(5, CtrMargine, y - 3, CtrFine, y + 3, CtrGrigioChiaro, CtrGrigioChiaro, nota);
  // The frame runs from the top of the title band to below the last row: with eight rows and y at
  // 132 it goes from 129 to 172.
  m.Figura(1, CtrMargine, y - 3, CtrFine, y + 4.5 * righe + 4, CtrGrigio, 0, nota);
  for (std::size_t c = 0; c < colonne.size(); ++c) {
    const CtrColonna& col = colonne[c];
    m.Testo(Ch(primoTitolo + int(c)),
            CtrVoce(col.x, y, col.lunghezza, 7, CtrGrassetto, col.allineamento));
    for (int r = 0; r < righe; ++r)
      m.Testo(Ch(primaCella + int(c) * righe + r),
              CtrVoce(col.x, y + 5.5 + 4.5 * r, col.lunghezza, 8, 0, col.allineamento));
  }
  return y + 4.5 * righe + 8;
}

// A total: its name and the amount at the right.
void CtrRigaTotale(CtrModulo& m, double y, const QString& nome, int campo) {
  m.Testo(nome, CtrVoce(110, y, 48, 8, 0, CtrSinistra, CtrGrigio));
  // The amount ends at 160 + 37 = 197, the right edge of the last table column, so totals line up
  // with the figures above.
  m.Testo(Ch(campo), CtrVoce(160, y, 37, 9, CtrGrassetto, CtrDestra));
}

double CtrImportiPagamenti(CtrModulo& m, double y) {
  y = CtrTabella(m, y, CtrTitoliImporti, CtrImporti, 8,
                 {{CtrMargine + 1, 92, CtrSinistra},
                  {106, 30, CtrDestra},
                  {138, 20, CtrDestra},
                  {160, 37, CtrDestra}},
                 QStringLiteral("Tabella importi"));
  CtrRigaTotale(m, y, QStringLiteral("Totale €"), CtrTotale);
  CtrRigaTotale(m, y + 5, QStringLiteral("Importo da finanziare €"), CtrTotale + 1);
  CtrRigaTotale(m, y + 10, QStringLiteral("Tot. da pagare €"), CtrTotale + 2);
  // The three totals take up 10 mm; the rest keeps the next title band, which starts 3 mm above y,
  // clear of them.
  y += 19;
  y = CtrTabella(m, y, CtrTitoliPagamenti, CtrPagamenti, 6,
                 {{CtrMargine + 1, 26, CtrSinistra},
                  {40, 30, CtrSinistra},
                  {71, 60, CtrSinistra},
                  {132, 26, CtrSinistra},
                  {160, 37, CtrDestra}},
                 QStringLiteral("Tabella pagamenti"));
  CtrRigaTotale(m, y, QStringLiteral("Totale €"), CtrTotaleAcconti);
  CtrRigaTotale(m, y + 5, QStringLiteral("Restano €"), CtrRestano);
  return y + 12;
}

// The documents the travellers need, the e-mail address and the signatures.
double CtrDocumentiFirme(CtrModulo& m, double y) {
  m.Testo(ChEt(CtrEtDocNecessari), CtrVoce(CtrMargine, y, 100, 8, CtrGrassetto));
  const double x[] = {CtrMargine, 55, 100, 140};
  for (int i = 0; i < 4; ++i) {
    // Each document has a narrow field for its mark, with the caption 5 mm to the right.
    m.Testo(Ch(CtrDocumenti + i), CtrVoce(x[i], y + 5, 5, 9, CtrGrassetto));
    m.Testo(ChEt(CtrEtPassaporto + i), CtrVoce(x[i] + 5, y + 5, 38, 8));
  }
  // x 145 places the description under the caption of the fourth document, which starts at 140 +
  // 5.
  m.Testo(Ch(CtrDescrVaccinazione), CtrVoce(145, y + 10, 53, 8));
  m.Campo(QStringLiteral("Indirizzo E-mail"), CtrMargine, y + 15, Ch(CtrEmail), 45, 100);
  y += 27;
  m.Testo(QStringLiteral("Firma del Cliente"), CtrVoce(20, y, 70, 8, 0, CtrCentro, CtrGrigio));
  m.Testo(QStringLiteral("Timbro e Firma"), CtrVoce(120, y, 70, 8, 0, CtrCentro, CtrGrigio));
  // The signature line has the same 20 to 90 span as the heading centred above it, and leaves 12
  // mm to sign in.
  m.Figura(2, 20, y + 12, 90, y + 12, CtrGrigio, 0, QStringLiteral("Firma del cliente"));
  m.Figura(2, 120, y + 12, 190, y + 12, CtrGrigio, 0, QStringLiteral("Timbro e firma"));
  return y + 14;
}

}  // namespace

const std::vector<ModuloContrattoPredefinito>& ModuliContrattoPredefiniti() {
  // Built at the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<ModuloContrattoPredefinito> moduli = [] {
    std::vector<ModuloContrattoPredefinito> v;
    // The suffix changes only the name: three suffixes by three pages give nine entries, and those
    // with the same page number share one layout.
    for (const char* suffisso : {"", "_av", "_cm"}) {
      const QString s = QString::fromLatin1(suffisso);
      v.push_back({QStringLiteral("ContrattoPgUnica") + s, 0});
      v.push_back({QStringLiteral("ContrattoPg1") + s, 1});
      v.push_back({QStringLiteral("ContrattoPg2") + s, 2});
    }
    return v;
  }();
  return moduli;
}

TParametriDocumento ModelloContrattoPredefinito(int pagina) {
  TParametriDocumento p;
  p.NoteModulo = pagina == 0   ? QStringLiteral("Contratto su una pagina")
                 : pagina == 1 ? QStringLiteral("Contratto: pagina 1")
                               : QStringLiteral("Contratto: pagina 2");
  p.AltezzaFoglio = 297;
  p.LarghezzaFoglio = 210;
  p.Orientamento = 2;
  p.RiduciCaratteriOk = true;
  // No rows: the detail area is an empty band at the foot of the sheet.
  p.YInizioDettaglio = 290;
  p.YFineDettaglio = 291;
  p.PassoDettaglio = 4.5;
  CtrModulo m(p);
  double y = 12;
  if (pagina == 0) {
    y = CtrRiferimenti(m, y, true);
    y = CtrClienti(m, y);
    y = CtrProposta(m, y);
    y = CtrImportiPagamenti(m, y);
    CtrDocumentiFirme(m, y);
  } else if (pagina == 1) {
    y = CtrRiferimenti(m, y, true);
    y = CtrClienti(m, y + 4);
    CtrProposta(m, y + 6);
  } else {
    // Page 2 repeats only the title, number and dates, without the six fields of the full heading.
    // Any page number other than 0 or 1 ends up here.
    y = CtrRiferimenti(m, y, false);
    y = CtrImportiPagamenti(m, y + 4);
    CtrDocumentiFirme(m, y + 6);
  }
  // Must come after every section has added its figures.
  m.Chiudi();
  return p;
}

int InstallaModuliContratto() {
  std::vector<ModuloDaInstallare> moduli;
  for (const ModuloContrattoPredefinito& m : ModuliContrattoPredefiniti()) {
    const int pagina = m.pagina;
    // Hands over a function rather than a finished layout, so a layout is built only when the
    // installer calls for it. The page number is captured by value and does not depend on the
    // loop.
    moduli.push_back({m.nome, [pagina] { return ModelloContrattoPredefinito(pagina); }});
  }
  return InstallaModuliMancanti(moduli, QStringLiteral("i modelli dei contratti"));
}

}  // namespace qo
