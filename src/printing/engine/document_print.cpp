/*
 * Draws one document on a preview image, a printer or a PDF, following the layout held in
 * ParametriDocumento. StampaDocumentoModulo loads the layout, finds the party and picks the
 * output; the chosen path opens a painter and calls DisegnaDocumento, which fills the shared state
 * M and runs StampaPagineDocumento over the rows. That loop asks the output for a new page through
 * a callback when a row no longer fits. Layout positions become pixels in XPagina and YPagina, so
 * ImpostaPaginaStampa must have set the scales first. Layout and state are global, so a second
 * print cannot start while M.p is set.
 */
#include "printing/engine/document_print.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/description_marks.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/colours.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "printing/codes/bar_codes.h"
#include "printing/engine/print_target.h"
#include "printing/images/document_images.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout/field_catalogues.h"
#include "printing/preview/page_preview_window.h"
#include "printing/printing_services.h"
#include "printing/values/document_values.h"
#include "printing/values/einvoice_values.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_files.h"
#include "registry/windows/categories.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qo {

// While on, a text with no value prints as "..." inside a black outline, so placements can be seen
// without data. Additional data show their names instead of their values.
bool MostraRettangoliDati = false;
// Read for the printer output alone: the size of the page in pixels is shown and the person may
// refuse, which stops the drawing before the first mark.
bool RilevaDimensioniFoglio = false;
// Works for one preview: DisegnaDocumento copies it into M.lineeSpesse and DisegnaAnteprima
// switches it off when the image is done, so it has to be set again before the next one.
bool LineeSpesseAnteprima = false;
int CopieStampa = 1;
QString NomeFilePdfStampa;
QImage BitmapAnteprima;
int MargineAnteprimaStampa = 0;
// Pixels per layout unit on the current output, set by ImpostaPaginaStampa at the start of a copy.
// They stay at 0 until then, which would put every position at the margin.
double ScalaXStampa = 0, ScalaYStampa = 0;
// Zero stands for a preview that ended on its first page, so readers raise it to at least 1. When
// the preview stops early the number is an estimate from the rows already placed.
int TotalePagineAnteprima = 0;
int PagineStampate = 0;
// How far down the current row reaches, in layout units counted from the row's own y. The page
// loop clears it before each row; texts and bar codes raise it, and StampaRigaDettaglio compares
// it with the row step.
double EstensioneRiga = 0;
// Difference between the advance a row chose and PassoDettaglio, negative for a shorter row. With
// a step of 10 and an own advance of 4 it is -6, and the page loop moves y by 10 - 6 = 4.
double AvanzamentoExtra = 0;
// Position of a separator put off by a row with an advance of its own; 0 means none waits. A later
// row drawn at the full step decides whether to draw it.
double SeparatorePendente = 0;
double YUltimaFoto = 0;

namespace {

// The state of one print: target, geometry, font and the document being drawn.
struct Motore {
  // Borrowed from the caller for the length of DisegnaDocumento and null otherwise.
  // StampaDocumentoModulo and DisegnaPaginaAnteprima take a non-null value as a print still
  // running.
  QPainter* p = nullptr;
  UscitaStampa uscita = UscitaStampa::Anteprima;
  bool messaggi = false;
  const Documento* doc = nullptr;
  // The e-invoice entries of the document being drawn; empty when its layout prints none.
  LettoreDatiFEStampa datiFE;
  int margine = 0;
  int altezzaModulo = 0;
  int offsetVert = 0, offsetOriz = 0;
  int spazioSinistro = 0;  // SpazioSinistro, moved per column by the multi-column detail
  int carattereMinimo = 3;
  bool lineeSpesse = false;
  // Font state of the target; stile -1 stands for none.
  QString fNome;
  // The -1 lies outside the 0 to 15 that ImpostaStile stores, so after a reset the first style
  // asked for counts as a change even when it is plain.
  int fDimensione = 0, fStile = -1, fColore = 0;
  bool fontCambiato = true;
  int ultimaAltezzaTesto = 0;
  // Preview: the page to draw and where the loop stops.
  int paginaVoluta = 1;
  // Cleared at the start of StampaRigaDettaglio and set when the row's photo was drawn.
  // RigaConSeparatore reads it, so that test has to come after the photo.
  bool fotoDisegnata = false;
  // The layout's own files of images 3 and 4, given back after the print.
  QString nomeImmagine3, nomeImmagine4;
};

Motore M;

QColor ColoreWindows(int c) {
  if (c < 0) c = 0;
  return platform::ColoreDaBgr(c);
}

// Round to nearest, a half to the even neighbour.
const TParametriDocumento& P() { return ParametriDocumento; }

// The last two digits choose the side and a code of 100 or more also asks for the item's name (see
// TestoConNome). So 102 is centred with the name, while 0 and 100 take the default side.
int AllineamentoDa(int codice, int predefinito) {
  switch (codice % 100) {
    case 1: return AllineamentoSinistra;
    case 2: return AllineamentoCentro;
    case 3: return AllineamentoDestra;
    default: return predefinito;
  }
}

bool Tra(int n, std::initializer_list<std::pair<int, int>> intervalli) {
  for (auto [a, b] : intervalli)
    if (n >= a && n <= b) return true;
  return false;
}

int DefaultTestata(int n) {
  return Tra(n, {{1, 15}, {27, 30}, {32, 34}, {42, 42}}) ? AllineamentoSinistra : AllineamentoDestra;
}
int DefaultDettaglio(int n) {
  return Tra(n, {{1, 2}, {4, 4}, {15, 15}, {18, 19}, {25, 26}, {31, 37}, {44, 50}})
             ? AllineamentoSinistra
             : AllineamentoDestra;
}
int DefaultTotali(int n) { return Tra(n, {{30, 33}}) ? AllineamentoSinistra : AllineamentoDestra; }

// An item takes part in a page pass: printable, or not switched off with a bar code.
bool VoceStampabile(const RecParDoc2& v) {
  // Passing this test does not mean that a text will print: the item may have a bar code alone.
  // StampaVoceCompleta therefore tests the text and the bar code separately.
  return ParametroStampabile(v) || (!v.DisParamOk && v.hCodBar > 0);
}

// The type whose item names the layout catalogue gives: the document's, or the invoices' for the
// counter-sale and receipt layouts.
int TipoCatalogo() {
  if (ModoModulo != 0 || !M.doc) return TipoDocFattura;
  return M.doc->Tipo;
}

QPointF MappaPunto(double x, double y) { return QPointF(XPagina(x), YPagina(y)); }

// A blank value: nothing but blanks and dashes.
bool SoloTrattini(const QString& t) {
  // An empty text also ends up as blank here, because the loop finds nothing to object to.
  for (QChar c : t)
    if (c != u' ' && c != u'-') return false;
  return true;
}

// The setters only note what changed; the QFont is built here, just before a measure. Drawing
// relies on LarghezzaTesto having been called after the last setter, otherwise the painter would
// still hold the previous font.
void ApplicaCarattere() {
  if (!M.fontCambiato) return;
  QFont f(M.fNome.isEmpty() ? QStringLiteral("Arial") : M.fNome);
  // Printer and PDF sizes carry the layout's size correction for that output.
  int d = M.fDimensione;
  if (M.uscita == UscitaStampa::Stampante) d += P().VariazioneCarattere;
  if (M.uscita == UscitaStampa::Pdf) d += P().VariazioneCaratterePdf;
  f.setPointSizeF(std::max(1, d));
  // The style is a sum of bits: 1 bold, 2 italic, 4 underlined, 8 struck out. A style of 5 is bold
  // and underlined; the -1 of a reset state becomes 0, plain.
  const int s = std::max(0, M.fStile);
  f.setBold(s & 1);
  f.setItalic(s & 2);
  f.setUnderline(s & 4);
  f.setStrikeOut(s & 8);
  M.p->setFont(f);
  M.fontCambiato = false;
}

void ImpostaCarattere(const QString& nome) {
  if (nome != M.fNome) {
    M.fNome = nome;
    M.fontCambiato = true;
  }
}
void ImpostaDimensione(int dimensione) {
  if (dimensione != M.fDimensione) {
    M.fDimensione = dimensione;
    M.fontCambiato = true;
  }
}
void ImpostaStile(int stile) {
  stile = std::clamp(stile, 0, 15);
  if (stile != M.fStile) {
    M.fStile = stile;
    M.fontCambiato = true;
  }
}

int LarghezzaTesto(const QString& t) {
  ApplicaCarattere();
  return M.p->fontMetrics().horizontalAdvance(t);
}
int AltezzaTesto() {
  ApplicaCarattere();
  return M.p->fontMetrics().height();
}

void Rettangolo(int l, int t, int r, int b) {
  M.p->setBrush(Qt::NoBrush);
  M.p->drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}

// --- References.

QString ValoreSezione(const QString& sezione, int n, const ARTC* riga, bool importi) {
  // Needs M.doc, which SostituisciTagSezione checks before coming here. An unknown section, or a
  // row section without a row, gives an empty text, so the tag disappears from the result.
  const Documento& doc = *M.doc;
  if (sezione == u"TS") return ValoreTestata(doc, n);
  if (sezione == u"TD") return ValoreDatoAggiuntivo(doc, n);
  if (sezione == u"TT") return ValoreTotali(doc, n);
  if (sezione == u"DT") return riga ? ValoreDettaglio(doc, n, *riga, importi) : QString();
  if (sezione == u"DB") return riga ? ComponenteDistinta(const_cast<ARTC&>(*riga), n) : QString();
  if (sezione == u"EL") return ValoreElettronico(n, M.datiFE);
  if (sezione == u"AN") return ValoreAnagrafica(n);
  if (sezione == u"CH") return ValoreChiave(doc, n);
  return QString();
}

// --- Detail helpers.

QString ComponiConPrefissi(const RecParDoc2& voce, const QString& valore) {
  QString t = PulisciTesto(SostituisciTuttiTag(PulisciTesto(valore)));
  // Tested before the prefix and suffix are added, so that these do not print around a missing
  // value. With prefix "Kg" and suffix "net", "5" gives "Kg 5 net" and "-" gives nothing.
  if (SoloTrattini(t)) return QString();
  if (!PulisciTesto(voce.Prefisso).isEmpty())
    t = PulisciTesto(SostituisciTuttiTag(voce.Prefisso) + u' ' + t);
  if (!PulisciTesto(voce.Suffisso).isEmpty())
    t = PulisciTesto(t + u' ' + SostituisciTuttiTag(voce.Suffisso));
  return t;
}

QString TestoConNome(int allineamento, const QString& nome, const QString& valore) {
  // A blank value drops the name too, so a label does not stand alone on the page.
  if (allineamento >= 100 && !PulisciTesto(nome).isEmpty())
    return PulisciTesto(valore).isEmpty() ? QString() : nome + u' ' + valore;
  return valore;
}

void StampaVoceDettaglio(const RecParDoc2& voce, QString valore, const QString& nome,
                         bool importi, bool sostituisci, const ARTC& riga, double y,
                         int allineamentoDefault) {
  if (MostraRettangoliDati && valore.isEmpty()) valore = QStringLiteral("...");
  if (PulisciTesto(valore).isEmpty()) return;
  if (sostituisci) {
    // A text that holds a DB tag is dropped whole when production is off, not just stripped of the
    // tag.
    if (valore.contains(QStringLiteral("[DB"), Qt::CaseInsensitive))
      valore = ProduzioneAttiva() ? SostituisciTagSezione(QStringLiteral("DB"), &riga, valore, importi)
                                  : QString();
    valore = SostituisciTagSezione(QStringLiteral("DT"), &riga, valore, importi);
  }
  if (valore.isEmpty()) return;
  // Item positions in the detail are relative to the row, so y is added on a copy. Adding it to
  // the layout's own item would shift the following rows further and further down.
  RecParDoc2 v = voce;
  v.y1 += y;
  v.y2 += y;
  // StampaTestoInCasella sets the height only when it draws something. Without this reset an item
  // that printed nothing would lengthen the row by the height of the text before it.
  M.ultimaAltezzaTesto = 0;
  StampaVoceCompleta(v, valore, nome, allineamentoDefault);
  // Turns the text height from pixels back into layout units. An item at y 4 with a text 20 pixels
  // high at 5 pixels per unit reaches 4 + 20 / 5 = 8.
  const double scala = ScalaYStampa > 0 ? ScalaYStampa : 1;
  EstensioneRiga =
      std::max(EstensioneRiga, std::max(voce.y1, voce.y2) + M.ultimaAltezzaTesto / scala);
}

// The layout's conditions are tried in a fixed order and the first one switched on decides: photo,
// then blank rows, then amounts. With none of them, each row gets its line. The "next row"
// conditions also hold for the last row, which has no successor.
bool RigaConSeparatore(const ARTC& riga) {
  const TParametriDocumento& p = P();
  if (!p.RigaSepOk) return false;
  if (p.FotoOk && p.PassoFotoDiversoOk) return M.fotoDisegnata;
  const ARTC* dopo = riga.Pasucc;
  if (p.RigaSepSoloVuoteOk)
    return !dopo || (PulisciTesto(dopo->REC.CodArt).isEmpty() && PulisciTesto(dopo->REC.DSCR).isEmpty());
  if (p.RigaSepSoloImportiOk) {
    // The amount is worked out on a copy of the record, because the row is read-only here and must
    // keep its own figures.
    auto importo = [](const ARTC& r) {
      ARTC copia;
      copia.REC = r.REC;
      CalcolaImportoRiga(copia);
      return copia.Importo3;
    };
    // With RigaSepDopoOk the line follows a row that has an amount; without it the line goes ahead
    // of a next row that has one. Amounts within 0.000001 of zero count as none.
    if (p.RigaSepDopoOk) return std::abs(importo(riga)) > 0.000001;
    return !dopo || std::abs(importo(*dopo)) > 0.000001;
  }
  return true;
}

void AggiornaAvanzamentoRiga(double avanzamento, const ARTC& riga, double y) {
  // The row's y lies 3 units below the top of its band, hence the y - 3. With an advance of 4, y
  // at 103 and a separator space of 1, the line waits at 4 + 100 + 1 + 0.5 = 105.5.
  AvanzamentoExtra = avanzamento - P().PassoDettaglio;
  if (RigaConSeparatore(riga))
    SeparatorePendente = avanzamento + (y - 3) + P().RigaSepSpazio + 0.5;
}

// --- Page loop.

// The file of image 3 or 4 from its source: the layout's own file, the document's archived
// attachment, its drawn signature or the party's photo; empty when that file is not there.
QString FileImmagineDaOrigine(int origine, const QString& nomeModulo) {
  QString nome;
  switch (origine) {
    case 1:
      nome = M.doc ? NomeFileAllegatoDoc(*M.doc, 1, QStringLiteral("jpg")) : QString();
      break;
    case 2:
      nome = M.doc ? NomeFileFirmaDoc(*M.doc, M.doc->Numero) : QString();
      break;
    case 3:
      if (ArchivioIntestatarioStampa && ArchivioIntestatarioStampa->DAT.GestFotoOk &&
          ElementoIntestatarioStampa)
        nome = NomeFileFoto(ArchivioIntestatarioStampa, ElementoIntestatarioStampa, false);
      break;
    // The layout's own name goes back as it is, without the check that the file exists, which
    // applies to the other sources below.
    default: return nomeModulo;
  }
  if (PulisciTesto(nome).isEmpty() || !platform::EsisteFile(nome)) return QString();
  return platform::TrovaPercorso(nome);
}

// Draws what repeats on each page of rows and sets y for the first row. The order matters: images,
// codes and figures come before the texts, so that a filled figure does not cover them. The image
// names are worked out from the originals kept in M, not from the names written on the page
// before.
void IniziaPaginaModulo(double& y) {
  TParametriDocumento& pm = ParametriDocumento;
  pm.ImmaginiModulo[3].NomeImmagine = FileImmagineDaOrigine(pm.OrigineImmagine3, M.nomeImmagine3);
  pm.ImmaginiModulo[4].NomeImmagine = FileImmagineDaOrigine(pm.OrigineImmagine4, M.nomeImmagine4);
  const TParametriDocumento& p = P();
  IniziaPaginaValori();
  for (int i = 1; i <= NumeroImmagini; ++i) {
    // With PaginaRetroOk image 4 is the back of the sheet and gets a page of its own at the end of
    // StampaPagineDocumento.
    if (i == 4 && p.PaginaRetroOk) continue;
    StampaImmagineLayout(0, 0, i, !p.PaginaRetroOk);
    if (p.StampaDoppiaVert) StampaImmagineLayout(0, M.offsetVert, i, !p.PaginaRetroOk);
    else if (p.StampaDoppiaOriz) StampaImmagineLayout(M.offsetOriz, 0, i, !p.PaginaRetroOk);
  }
  const SostituzioneRiferimenti sost = [](const QString& t) { return SostituisciTuttiTag(t); };
  for (int n = 1; n <= NumeroCodici; ++n) {
    if (!p.CodiciModulo[n].CodiceOk) continue;
    StampaCodiceModulo(*M.p, MappaPunto, ParametriDocumento, 0, 0, n, sost, MostraRettangoliDati);
    if (p.StampaDoppiaVert)
      StampaCodiceModulo(*M.p, MappaPunto, ParametriDocumento, 0, M.offsetVert, n, sost,
                         MostraRettangoliDati);
    else if (p.StampaDoppiaOriz)
      StampaCodiceModulo(*M.p, MappaPunto, ParametriDocumento, M.offsetOriz, 0, n, sost,
                         MostraRettangoliDati);
    // The code was drawn by other routines on the same painter, so the remembered font can no
    // longer be relied on; the reset makes the next text set it again.
    AzzeraStatoCarattere();
  }
  DisegnaSchema();
  StampaIntestazione();
  StampaCostanti(1, 210);
  // Party registry fields.
  if (ArchivioIntestatarioStampa) {
    for (int i = 1; i <= VociAnagrafica; ++i) {
      const RecParDoc2& v = p.SezAnagrafica[i];
      if (!VoceStampabile(v)) continue;
      QString valore = ValoreAnagrafica(i);
      if (p.TipoStampaCategorie > 0) {
        const int tipo = TipoCategoriaCampo(ArchivioIntestatarioStampa, i, false);
        if (tipo >= 0) {
          bool ok = false;
          const int codice = PulisciTesto(valore).toInt(&ok);
          // Only a whole number from 1 to 1000 is taken as a category code; other contents of the
          // field print as they are.
          if (ok && codice >= 1 && codice <= 1000) valore = NomeCategoriaStampa(tipo, codice);
        }
      }
      StampaVoceCompleta(v, valore, NomeCampoArchivio(ArchivioIntestatarioStampa, i),
                         AllineamentoSinistra);
    }
  }
  // The 3 units added here are taken off again wherever the top of the row's band is needed, as
  // for photos, separators and bar codes. Changing it means changing those places too.
  y = p.YInizioDettaglio + 3;
  // Starts one photo step above the first row, so that the first photo of the page is not pushed
  // down.
  YUltimaFoto = y - p.PassoFoto;
}

// Long descriptions cut into pieces that fit the description item's first length.
RigheDocumento DividiDescrizioni(const RigheDocumento& righe) {
  // Widths depend on the font and on ScalaXStampa, so the item's style, size and face are set
  // before measuring, and the page scale must already be known. The cut follows the item's first
  // placement only.
  const RecParDoc2& voce = P().SezDettaglio[2];
  ImpostaStile(voce.Styl1t);
  ImpostaDimensione(voce.Size1);
  ImpostaCarattere(voce.Cart1);
  const int limite = ArrotondaPixel(voce.Lung1 * ScalaXStampa);
  const bool con44 = ParametroStampabile(P().SezDettaglio[44]);
  RigheDocumento nuove;
  for (const ARTC* r = righe.Testa; r; r = r->Pasucc) {
    ARTC copia;
    copia.REC = r->REC;
    copia.PArtc3 = r->PArtc3;
    copia.GenerazioneArtc3 = r->GenerazioneArtc3;
    copia.ArtcRaggrOk = false;
    QString resto = r->REC.DSCR;
    if (LarghezzaTesto(resto) <= limite) {
      nuove.Accoda(copia).ArtcRaggrOk = false;
      continue;
    }
    bool primo = true;
    while (!resto.isEmpty()) {
      int n = resto.size();
      if (LarghezzaTesto(resto) > limite) {
        // Largest prefix that fits, by halving: widths grow with the length.
        int basso = 0, alto = resto.size();
        // The middle is rounded up so that the range shrinks on each turn: with basso 4 and alto 5
        // it tries 5, while rounding down would try 4 again and again.
        while (basso < alto) {
          const int m = (basso + alto + 1) / 2;
          if (LarghezzaTesto(resto.left(m)) <= limite) basso = m;
          else alto = m - 1;
        }
        // Not even one character fits, so the whole remainder goes in one piece. Taking 0
        // characters would leave the remainder unchanged and the loop would not end.
        if (basso == 0) {
          n = resto.size();
        } else {
          n = basso;
          static const QString taglio = QStringLiteral(" !,-.:;?");
          // Steps back to the last blank or punctuation mark that fits and cuts just after it, so
          // the mark stays with the upper piece. A long word without one is cut at the width. In
          // "Vite acciaio" with 8 characters fitting, the blank at index 4 gives a cut of 5.
          for (int k = n - 1; k > 0; --k)
            if (taglio.contains(resto.at(k))) {
              n = k + 1;
              break;
            }
        }
      }
      ARTC pezzo;
      if (primo) {
        pezzo.REC = r->REC;
      } else {
        // Pieces after the first start from a fresh record, so the code, quantity and price are
        // not repeated. The sixth additional column goes along when item 44 is in use, because
        // StampaRigaDettaglio looks there to choose the description item.
        pezzo.REC = Rec_DettFatt2v{};
        if (con44) pezzo.REC.ColAgg2[6] = r->REC.ColAgg2[6];
      }
      pezzo.PArtc3 = r->PArtc3;
      pezzo.GenerazioneArtc3 = r->GenerazioneArtc3;
      pezzo.REC.DSCR = PulisciTesto(resto.left(n));
      ARTC& aggiunta = nuove.Accoda(pezzo);
      aggiunta.PArtc3 = r->PArtc3;
      aggiunta.GenerazioneArtc3 = r->GenerazioneArtc3;
      // Marks each piece of a cut description. A continuation has a description and nothing else,
      // so without the mark StampaRigaDettaglio could take it for a note row and give it the
      // note's step.
      aggiunta.ArtcRaggrOk = true;
      resto = PulisciTesto(resto.mid(n));
      primo = false;
    }
  }
  return nuove;
}

// Rows kept by the layout's row filter: with a filter, those whose sixth additional column
// holds one of its characters.
RigheDocumento FiltraRigheStampa(const RigheDocumento& righe, const QString& filtro) {
  RigheDocumento r;
  for (const ARTC* a = righe.Testa; a; a = a->Pasucc) {
    bool tieni = PulisciTesto(filtro).isEmpty();
    // Blanks in the filter are skipped, otherwise they would match any column that contains a
    // blank. Upper and lower case differ here, unlike the test for "E" in StampaRigaDettaglio.
    for (QChar c : filtro)
      if (c != u' ' && a->REC.ColAgg2[6].contains(c)) tieni = true;
    if (!tieni) continue;
    ARTC& n = r.Accoda(*a);
    n.PArtc3 = a->PArtc3;
    n.GenerazioneArtc3 = a->GenerazioneArtc3;
  }
  return r;
}

// Called at each page break; returns false when the loop must stop (the preview's last page).
using NuovaPagina = std::function<bool()>;

void DisegnaContornoAnteprima() {
  const TParametriDocumento& p = P();
  const double h = p.AltezzaFoglio < 2 ? p.LarghezzaFoglio * 297.0 / 210.0 : p.AltezzaFoglio;
  M.p->setPen(QPen(QColor(128, 128, 128), 1));
  M.p->setBrush(Qt::NoBrush);
  const int l = LarghezzaPagina(0), t = AltezzaPagina(0);
  const int r = LarghezzaPagina(p.LarghezzaFoglio), b = AltezzaPagina(h);
  M.p->drawRect(QRect(QPoint(l, t), QPoint(r, b)));
  M.p->fillRect(QRect(QPoint(l + 6, b + 1), QPoint(r + 6, b + 6)), QColor(128, 128, 128));
  M.p->fillRect(QRect(QPoint(r + 1, t + 6), QPoint(r + 6, b + 6)), QColor(128, 128, 128));
  M.p->setPen(QPen(Qt::black, 1));
}

// Draws every page of one copy. nuovaPagina starts the next page on the device (false: stop).
bool StampaPagineDocumento(const RigheDocumento& righeDoc, const NuovaPagina& nuovaPagina,
                           int& pagineContate) {
  const TParametriDocumento& p = P();
  RigheDocumento righe = FiltraRigheStampa(righeDoc, p.RigheDaStampare);
  TotalePagineAnteprima = 0;
  int contate = 0;
  bool campiArticolo = false;
  // Worked out once for the whole run; without a printable article field, a photo or a bar code,
  // the rows are drawn with no article lookup.
  for (int i = 1; i <= VociArticoli && !campiArticolo; ++i)
    campiArticolo = ParametroStampabile(p.SezArticoli[i]);
  NumeroPagina = 1;
  pagineContate = 1;
  // A refusal at the sheet size question ends the run here with nothing drawn. It returns true, so
  // the person's own choice is not reported as a printing error.
  if (!ImpostaPaginaStampa()) return true;
  ImpostaCarattere(QStringLiteral("Arial"));
  ImpostaDimensione(DimCarattereStampa > 0 ? DimCarattereStampa : 10);
  ImpostaStile(0);
  M.p->setBrush(Qt::NoBrush);
  if (M.uscita == UscitaStampa::Anteprima) DisegnaContornoAnteprima();
  AzzeraStatoCarattere();
  ImpostaColoreTesto(0);
  ImpostaColorePenna(0);
  double y = 0;
  IniziaPaginaModulo(y);
  const int totaleRighe = righe.Conta();
  bool fermata = false;
  // A layout whose detail starts at or below its end has no room for rows; the fixed content and
  // the foot are still drawn.
  if (p.YInizioDettaglio < p.YFineDettaglio) {
    if (p.DividiDescrizioniOk && ParametroStampabile(p.SezDettaglio[2]))
      righe = DividiDescrizioni(righe);
    const int totale = righe.Conta();
    const bool colonne = p.DettaglioColonneOk && p.NumeroColonne > 1 && p.LarghezzaColonne > 1;
    // Columns are made by moving M.spazioSinistro, which XPagina adds to each position. The
    // layout's value is kept here as the base and is put back after each row, so that content
    // drawn at a page break is not shifted.
    const int baseSinistra = p.SpazioSinistro;
    for (ARTC* r = righe.Testa; r; r = r->Pasucc) {
      if (!RigaEntraNellaPagina(*r, y)) {
        // Header item 14 is printed only here, at the bottom of a page that has a following one;
        // StampaIntestazione leaves its text out. The last page therefore does not show it.
        StampaVoceCompleta(p.SezTestata[14], ValoreTestata(*M.doc, 14),
                           NomeCampoTestata(TipoCatalogo(), 14), DefaultTestata(14));
        // The preview draws from page 1 up to the page wanted, because where a page starts depends
        // on the rows before it. It stops at the first row that would open the page after.
        if (M.uscita == UscitaStampa::Anteprima && NumeroPagina >= M.paginaVoluta) {
          // The page total from the rows of the first page: the ceiling, at least 1.
          const int perPagina = std::max(1, contate / NumeroPagina);
          // With 60 rows and 25 of them on page 1, (60 + 24) / 25 gives 3. Stopping at page 2
          // after 50 rows gives 50 / 2 = 25 and again 3. Rows of uneven height can make the real
          // number differ.
          TotalePagineAnteprima = std::max(1, (totale + perPagina - 1) / perPagina);
          fermata = true;
          break;
        }
        if (!nuovaPagina()) return false;
        ++NumeroPagina;
        ++pagineContate;
        IniziaPaginaModulo(y);
        AzzeraStatoCarattere();
      }
      EstensioneRiga = 0;
      AvanzamentoExtra = 0;
      // The column comes from the rows drawn so far: with 3 columns of 60 units the fifth row has
      // contate 4, so 4 % 3 = 1 and a shift of 60.
      if (colonne)
        M.spazioSinistro = baseSinistra + ArrotondaPixel((contate % p.NumeroColonne) * p.LarghezzaColonne);
      StampaRigaDettaglio(*r, campiArticolo, y);
      ++contate;
      if (!colonne) {
        y += p.PassoDettaglio + AvanzamentoExtra;
      } else {
        M.spazioSinistro = baseSinistra;
        // The rows side by side share one y, which moves on after the last column. The advance
        // used is then the one left by the row in that column.
        if (contate % p.NumeroColonne == 0) y += p.PassoDettaglio + AvanzamentoExtra;
      }
    }
    M.spazioSinistro = baseSinistra;
    if (!fermata && M.uscita == UscitaStampa::Anteprima) TotalePagineAnteprima = NumeroPagina > 1 ? NumeroPagina : 0;
  }
  (void)totaleRighe;
  // The totals go on the page of the last row only: a preview that stopped at an earlier page
  // leaves them out, as the printed page does.
  if (!fermata) StampaPiede();
  // The back page comes after the foot, so the total of pages printed by StampaPiede does not
  // include it, while pagineContate does. The preview leaves it out.
  if (p.PaginaRetroOk && M.uscita != UscitaStampa::Anteprima && p.ImmaginiModulo[4].ImmagineOk &&
      !PulisciTesto(p.ImmaginiModulo[4].NomeImmagine).isEmpty()) {
    if (!nuovaPagina()) return false;
    ++NumeroPagina;
    ++pagineContate;
    StampaImmagineLayout(0, 0, 4, true);
  }
  return true;
}

// The width is the divisor of the scales, and a row step of zero would keep y still so that the
// page never filled. The height is not tested, since a small value has its own meaning as an A4
// proportion.
bool FoglioValido() {
  const TParametriDocumento& p = P();
  return p.LarghezzaFoglio > 0 && p.YInizioDettaglio > 0 && p.YFineDettaglio > 0 &&
         p.PassoDettaglio > 0;
}

// The preview page image for a screen width: the sheet's proportions, 2% more on each side.
QImage NuovaImmagineAnteprima(int larghezzaSchermo) {
  const TParametriDocumento& p = P();
  // Screens wider than 1024 count as 1024. For a sheet 210 wide this gives 1024 x 0.92 = 942
  // pixels, and the image becomes 961 wide with the 2% added below.
  const int w = ArrotondaPixel(std::min(larghezzaSchermo, 1024) * 0.92 * p.LarghezzaFoglio / 210.0);
  const double W = p.AltezzaFoglio < 2 ? 210 : p.LarghezzaFoglio;
  const double H = p.AltezzaFoglio < 2 ? 297 : p.AltezzaFoglio;
  const int h = ArrotondaPixel(w * H / W);
  const int lw = std::max(1, ArrotondaPixel(w * 1.02));
  const int lh = h == 0 ? lw : std::max(1, ArrotondaPixel(h * 1.02));
  QImage img(lw, lh, QImage::Format_RGB32);
  img.fill(Qt::white);
  // Fonts in points come out at the size they have on a PDF page of the same layout.
  const double dpi = 96.0 * (w * 0.98) / (595.28 * 1.332);
  // QImage keeps its resolution in dots per metre, hence the division by 0.0254. A sheet of 942
  // pixels gives about 111.8 dots per inch, that is 4400 per metre.
  img.setDotsPerMeterX(ArrotondaPixel(dpi / 0.0254));
  img.setDotsPerMeterY(ArrotondaPixel(dpi / 0.0254));
  return img;
}

}  // namespace

// --- Target.

QPainter* PittoreStampa() { return M.p; }
UscitaStampa UscitaStampaAttiva() { return M.uscita; }
bool MessaggiStampa() { return M.messaggi; }

// Forgets the remembered font so that the next setters and the next measure apply it anew. It is
// needed after anything else has drawn on the painter.
void AzzeraStatoCarattere() {
  M.fNome.clear();
  M.fColore = 0;
  M.fStile = -1;
  M.fDimensione = 0;
  M.fontCambiato = true;
}

// Only remembers the colour; the pen takes it when a text is drawn. Lines and figures set their
// pen through ImpostaColorePenna.
void ImpostaColoreTesto(int colore) { M.fColore = colore < 0 ? 0 : colore; }

void ImpostaColorePenna(int colore) {
  if (!M.p) return;
  QPen pen = M.p->pen();
  pen.setColor(ColoreWindows(colore));
  M.p->setPen(pen);
}

void ImpostaSpessorePenna(int spessore) {
  if (!M.p) return;
  int s = std::max(1, spessore);
  // Thick preview lines gain 2 pixels, so 1 becomes 3; the outlines of MostraRettangoliDati keep
  // the plain width.
  if (M.lineeSpesse && M.uscita == UscitaStampa::Anteprima && !MostraRettangoliDati) s += 2;
  QPen pen = M.p->pen();
  pen.setWidth(s);
  M.p->setPen(pen);
}

// --- Geometry.

bool ImpostaPaginaStampa() {
  const TParametriDocumento& p = P();
  const QPaintDevice* dev = M.p ? M.p->device() : nullptr;
  const double larghezza = p.LarghezzaFoglio;
  auto dividi = [](double a, double b) { return std::abs(b) < 1e-12 ? 0.0 : a / b; };
  switch (M.uscita) {
    case UscitaStampa::Anteprima:
      // The image is 2% larger than the sheet, and taking 98% of it gets back nearly the sheet
      // itself: 961 x 0.98 / 210 is about 4.48 pixels per unit. The rest holds the margin and the
      // shadow.
      ScalaXStampa = dividi((dev ? dev->width() : 0) * 0.98, larghezza);
      ScalaYStampa = ScalaXStampa;
      M.margine = 3;
      break;
    case UscitaStampa::Stampante: {
      const int w = dev ? dev->width() : 0, h = dev ? dev->height() : 0;
      if (RilevaDimensioniFoglio &&
          !ConfermaTreParti(QStringLiteral("L x H pagina di stampa "),
                            QString::number(w) + QStringLiteral(" x ") + QString::number(h),
                            QStringLiteral(" Effettuo la stampa")))
        return false;
      // The device width covers the whole paper because StampaSuStampante turns full page on
      // first; without that the layout would be squeezed into the printable area.
      ScalaXStampa = dividi(w, larghezza);
      ScalaYStampa = p.AltezzaFoglio > 1 ? dividi(h, p.AltezzaFoglio) : ScalaXStampa;
      M.margine = 0;
      break;
    }
    case UscitaStampa::Pdf: {
      if (FattoreScalaPdf < 0.01) FattoreScalaPdf = 1.332;
      // The PDF page in points, times the factor, gives pixels at 96 dots per inch.
      const double unita = dev ? dev->logicalDpiX() / 96.0 : 1.0;
      const double wPt = dev ? dev->widthMM() / 25.4 * 72.0 : 0;
      const double hPt = dev ? dev->heightMM() / 25.4 * 72.0 : 0;
      // An A4 width is 595.28 points; times 1.332 and 600 / 96 it gives about 4956 pixels, or 23.6
      // per unit on a sheet 210 wide.
      ScalaXStampa = dividi(wPt * FattoreScalaPdf * unita, larghezza);
      ScalaYStampa = p.AltezzaFoglio > 1 ? dividi(hPt * FattoreScalaPdf * unita, p.AltezzaFoglio)
                                         : ScalaXStampa;
      M.margine = 0;
      break;
    }
  }
  M.altezzaModulo =
      p.AltezzaFoglio >= 2 ? p.AltezzaFoglio : ArrotondaPixel(p.LarghezzaFoglio * 297.0 / 210.0);
  // Half the sheet, in layout units: the shift of the second copy when a layout prints the same
  // content twice on one sheet.
  M.offsetVert = M.altezzaModulo / 2;
  M.offsetOriz = p.LarghezzaFoglio / 2;
  MargineAnteprimaStampa = M.margine;
  return true;
}

// Uses M.spazioSinistro rather than the layout's field, so that the shift of the current detail
// column reaches texts, figures and codes alike.
int XPagina(double x) { return ArrotondaPixel((M.spazioSinistro + x) * ScalaXStampa) + M.margine; }
int YPagina(double y) {
  return ArrotondaPixel((P().SpazioIniziale + y) * ScalaYStampa) + M.margine;
}
// Leaves out the left space that XPagina adds, since the outline of the sheet starts at the edge
// of the paper and not at the content.
int LarghezzaPagina(double l) { return ArrotondaPixel(l * ScalaXStampa) + M.margine; }
int AltezzaPagina(double l) { return ArrotondaPixel(l * ScalaYStampa) + M.margine; }

// --- Items.

void StampaTestoInCasella(const QString& testoDato, int allineamento, const QString& carattere,
                          int colore, int dimensione, int stile, double lunghezza, double y,
                          double x) {
  if (!M.p) return;
  QString testo = PulisciTesto(testoDato);
  if (MostraRettangoliDati && testo.isEmpty()) testo = QStringLiteral("...");
  // A length or a y below 1 marks a placement not in use. That is how an item with one placement
  // can go through StampaVoce, which sends both.
  if (testo.isEmpty() || lunghezza < 1 || y < 1) return;
  ImpostaStile(stile);
  ImpostaDimensione(dimensione);
  ImpostaColoreTesto(colore);
  ImpostaCarattere(carattere);
  const int sinistra = XPagina(x);
  const int g = ArrotondaPixel(lunghezza * ScalaXStampa);
  const int destra = sinistra + g;
  int h = LarghezzaTesto(testo);
  if (P().RiduciCaratteriOk && h > g) {
    // Lowers the size one point at a time until the text fits or the minimum is reached. Only the
    // size in M changes, so the next item's ImpostaDimensione sees the difference and sets its own
    // size again.
    while (h > g && M.fDimensione > M.carattereMinimo) {
      --M.fDimensione;
      M.fontCambiato = true;
      h = LarghezzaTesto(testo);
    }
  }
  const int l = AltezzaTesto();
  M.ultimaAltezzaTesto = l;
  // The layout's y is the middle of the text, not its top, so a larger font grows both ways. The
  // height is read after any reduction.
  const int sopra = YPagina(y) - l / 2;
  const int sotto = sopra + l;
  int inizio;
  // Right-aligned text stays up to 3 pixels from the edge: a box of 100 and a text of 40 start at
  // 57. A text as wide as the box or wider starts at the left whatever its alignment, so that its
  // beginning stays visible.
  if (h < g && allineamento == AllineamentoDestra) inizio = destra - h - std::min(3, g - h);
  else if (h < g && allineamento == AllineamentoCentro) inizio = sinistra + (g - h) / 2;
  else inizio = g - h > 0 ? sinistra + std::min(2, g - h) : sinistra;
  M.p->setPen(QPen(ColoreWindows(M.fColore)));
  const QRect casella(QPoint(sinistra, sopra), QPoint(destra - 1, sotto - 1));
  if (h <= destra - inizio) {
    M.p->drawText(QPoint(inizio, sopra + M.p->fontMetrics().ascent()), testo);
  } else {
    // The clip cuts a text too long for its box; save and restore keep it from cutting the items
    // drawn afterwards.
    M.p->save();
    M.p->setClipRect(casella);
    M.p->drawText(QPoint(inizio, sopra + M.p->fontMetrics().ascent()), testo);
    M.p->restore();
  }
  if (MostraRettangoliDati) {
    M.p->setPen(QPen(Qt::black, 1));
    Rettangolo(sinistra, sopra, destra, sotto);
  }
}

void StampaVoce(const RecParDoc2& voce, const QString& valore, const QString& nome,
                int allineamentoDefault) {
  const int a1 = AllineamentoDa(voce.Alln1, allineamentoDefault);
  const int a2 = AllineamentoDa(voce.Alln2, allineamentoDefault);
  QString v1 = valore, v2 = valore;
  // One value feeds both placements, split at the first bar: "A|B" puts A in the first and B in
  // the second. Without a bar the second stays empty instead of repeating the first.
  if (P().SdoppiaDatiOk) {
    const int bar = valore.indexOf(u'|');
    if (bar < 0) {
      v2.clear();
    } else {
      v1 = valore.left(bar);
      v2 = valore.mid(bar + 1);
    }
  }
  const QString t1 = ComponiConPrefissi(voce, TestoConNome(voce.Alln1, nome, v1));
  const QString t2 = ComponiConPrefissi(voce, TestoConNome(voce.Alln2, nome, v2));
  auto disegna = [&](double dx, double dy) {
    StampaTestoInCasella(t1, a1, voce.Cart1, voce.Colr1, voce.Size1, voce.Styl1t, voce.Lung1,
                         voce.y1 + dy, voce.x1 + dx);
    StampaTestoInCasella(t2, a2, voce.Cart2, voce.Colr2, voce.Size2, voce.Styl2t, voce.Lung2,
                         voce.y2 + dy, voce.x2 + dx);
  };
  disegna(0, 0);
  if (P().StampaDoppiaVert) disegna(0, M.offsetVert);
  else if (P().StampaDoppiaOriz) disegna(M.offsetOriz, 0);
}

// The bar code does not depend on the text being printable. It encodes the value with its tags
// replaced but without the prefix, the suffix or the name.
void StampaVoceCompleta(const RecParDoc2& voce, const QString& valore, const QString& nome,
                        int allineamentoDefault) {
  if (ParametroStampabile(voce)) StampaVoce(voce, valore, nome, allineamentoDefault);
  if (!voce.DisCodBarOk && voce.hCodBar > 0 && M.p) {
    StampaCodiceBarreVoce(*M.p, MappaPunto, P(), voce, SostituisciTuttiTag(valore));
    AzzeraStatoCarattere();
  }
}

// --- References.

QString SostituisciTagSezione(const QString& sezione, const ARTC* riga, const QString& testo,
                              bool importi) {
  if ((sezione == u"DT" || sezione == u"DB") && !riga) return QString();
  QString t = testo;
  // The limit ends the loop when a value brings in a tag of its own section, which would otherwise
  // be replaced without end.
  for (int volta = 0; volta < 300; ++volta) {
    const int n = LeggiValoreTag(sezione, t);
    if (n <= 0) break;
    int inizio = 0, fine = 0;
    if (!TrovaTagParentesi(inizio, fine, sezione, t)) break;
    t.replace(inizio, fine - inizio + 1, PulisciTesto(M.doc ? ValoreSezione(sezione, n, riga, importi)
                                                      : QString()));
  }
  return PulisciTesto(t);
}

QString SostituisciTuttiTag(const QString& testoDato) {
  QString t = PulisciTesto(testoDato);
  if (t.isEmpty() || !t.contains(u'[')) return t;
  t = SostituisciRigaInd(t);
  // DB is not in the list because it needs a detail row; StampaVoceDettaglio replaces it with the
  // row at hand. The order counts: a tag brought in by an earlier section's value can still be
  // replaced by a later one.
  static const char* const tag[] = {"TS", "TD", "TT", "DT", "EL", "AN", "CH"};
  for (const char* s : tag) {
    const QString sezione = QString::fromLatin1(s);
    if (t.contains(u'[' + sezione, Qt::CaseInsensitive)) {
      // Outside the detail there is no current row, so DT tags read the first row of the document.
      // A document without rows makes the whole text empty.
      const ARTC* prima = (sezione == u"DT" && M.doc) ? M.doc->Righe.Testa : nullptr;
      t = SostituisciTagSezione(sezione, prima, t, false);
    }
    if (M.doc && t.contains(u'[') && t.contains(u']')) t = SostituisciCampiDoc(*M.doc, t);
  }
  return t;
}

// --- Drawing.

void DisegnaFigura(const RecFigura& f, double dx, double dy) {
  if (!M.p) return;
  int x1 = XPagina(f.X1 + dx), x2 = XPagina(f.X2 + dx);
  int y1 = YPagina(f.Y1 + dy), y2 = YPagina(f.Y2 + dy);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const bool pdf = M.uscita == UscitaStampa::Pdf;
  // The corner radius is a quarter of the shorter side: a box of 40 by 20 pixels gives 5, halved
  // to 2 on a PDF.
  int angolo = ArrotondaPixel(std::min((x2 - x1) / 4.0, (y2 - y1) / 4.0));
  if (pdf) angolo /= 2;
  const QRect box(QPoint(x1, y1), QPoint(x2 + (pdf ? 2 : 0) - 1, y2 + (pdf ? 2 : 0) - 1));
  switch (f.TipoFigura) {
    case 1: M.p->setBrush(Qt::NoBrush); M.p->drawRect(box); break;
    case 2: M.p->drawLine(x1, y1, x2, y2); break;
    case 3: M.p->setBrush(Qt::NoBrush); M.p->drawRoundedRect(box, angolo, angolo); break;
    case 4: M.p->setBrush(Qt::NoBrush); M.p->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1))); break;
    case 5: M.p->setBrush(ColoreWindows(f.ColoreSfondo)); M.p->drawRect(box); M.p->setBrush(Qt::NoBrush); break;
    case 6:
      M.p->setBrush(ColoreWindows(f.ColoreSfondo));
      M.p->drawRoundedRect(box, angolo, angolo);
      M.p->setBrush(Qt::NoBrush);
      break;
    default: break;
  }
}

void DisegnaRigheAlterne() {
  const TParametriDocumento& p = P();
  if (!M.p || p.PassoDettaglio <= 0) return;
  const QColor colore = ColoreWindows(p.RigheAlterneColore);
  auto banda = [&](double c, double dx, double dy) {
    const QRect r(QPoint(XPagina(p.RigheAlterneX1 + dx), YPagina(c + dy)),
                  QPoint(XPagina(p.RigheAlterneX2 + dx) - 1, YPagina(c + p.PassoDettaglio + dy) - 1));
    M.p->fillRect(r, colore);
  };
  // The bands follow the fixed row step, not the rows drawn, and begin with the second one. From
  // 100 to 140 with a step of 10, the first covers 110.9 to 120.9; the next would end at 140.9,
  // past the detail, and is left out.
  for (double c = p.YInizioDettaglio + 0.9 + p.PassoDettaglio; c + p.PassoDettaglio <= p.YFineDettaglio;
       c += 2 * p.PassoDettaglio) {
    banda(c, 0, 0);
    if (p.StampaDoppiaVert) banda(c, 0, M.offsetVert);
    else if (p.StampaDoppiaOriz) banda(c, M.offsetOriz, 0);
  }
}

void DisegnaSchema() {
  const TParametriDocumento& p = P();
  if (!M.p) return;
  // The bands are filled first, so the frames and lines of the layout stay visible over them.
  if (p.RigheAlterneOk) DisegnaRigheAlterne();
  for (int i = 1; i <= NumeroFigure; ++i) {
    const RecFigura& f = p.FigureSchema[i];
    if (f.TipoFigura <= 0 || f.X2 <= 0 || f.Y2 <= 0 || f.Spessore <= 0) continue;
    ImpostaColorePenna(f.ColoreLinee);
    ImpostaSpessorePenna(f.Spessore);
    DisegnaFigura(f, 0, 0);
    if (p.StampaDoppiaVert) DisegnaFigura(f, 0, M.offsetVert);
    else if (p.StampaDoppiaOriz) DisegnaFigura(f, M.offsetOriz, 0);
  }
  ImpostaColorePenna(0);
  ImpostaSpessorePenna(1);
}

void DisegnaLineaSeparatrice(double y) {
  const TParametriDocumento& p = P();
  RecFigura f;
  f.TipoFigura = 2;
  f.ColoreLinee = p.RigaSepColore;
  f.Spessore = 1;
  f.X1 = p.RigaSepX1;
  f.X2 = p.RigaSepX2;
  f.Y1 = f.Y2 = y;
  ImpostaColorePenna(f.ColoreLinee);
  ImpostaSpessorePenna(1);
  DisegnaFigura(f, 0, 0);
  if (p.StampaDoppiaVert) DisegnaFigura(f, 0, M.offsetVert);
  else if (p.StampaDoppiaOriz) DisegnaFigura(f, M.offsetOriz, 0);
  ImpostaColorePenna(0);
}

// --- Page content.

void StampaIntestazione() {
  const TParametriDocumento& p = P();
  const Documento& doc = *M.doc;
  for (int i = 1; i <= VociTestata; ++i) {
    // These items belong to the foot and are drawn by StampaPiede, on the page of the last row.
    if ((i >= 16 && i <= 26) || i == 31) continue;
    const RecParDoc2& v = p.SezTestata[i];
    if (!VoceStampabile(v)) continue;
    const QString valore = ValoreTestata(doc, i);
    // The texts of items 14 and 35 have their own moment: 14 at a page break and 35, the number of
    // pages, in the foot, when the total is known.
    if (i != 14 && i != 35 && ParametroStampabile(v))
      StampaVoce(v, valore, NomeCampoTestata(TipoCatalogo(), i), DefaultTestata(i));
    if (!v.DisCodBarOk && v.hCodBar > 0) {
      StampaCodiceBarreVoce(*M.p, MappaPunto, p, v, SostituisciTuttiTag(valore));
      AzzeraStatoCarattere();
    }
  }
  for (int i = 1; i <= VociDatiAggiuntivi; ++i) {
    const RecParDoc2& v = p.SezDatiAggiuntivi[i];
    if (!VoceStampabile(v)) continue;
    const QString valore = MostraRettangoliDati ? p.NomiDatiAggiuntivi[i] : ValoreDatoAggiuntivo(doc, i);
    StampaVoceCompleta(v, valore, stampa::NomeDatoAggiuntivo(doc.Testata.REC, i),
                       AllineamentoSinistra);
  }
  // The same test as in DisegnaDocumento, which loads M.datiFE only when it holds. Keep the two
  // alike, or items would be drawn with no data loaded.
  bool elettronico = false;
  for (int i = 1; i <= VociElettronico && !elettronico; ++i)
    elettronico = ParametroStampabile(p.SezElettronico[i]);
  if (elettronico) {
    for (int i = 1; i <= VociElettronico; ++i) {
      const RecParDoc2& v = p.SezElettronico[i];
      if (VoceStampabile(v))
        StampaVoceCompleta(v, ValoreElettronico(i, M.datiFE), NomeCampoElettronico(i),
                           AllineamentoSinistra);
    }
  }
}

void StampaCostanti(int prima, int ultima) {
  const TParametriDocumento& p = P();
  for (int i = std::max(1, prima); i <= std::min(ultima, VociCostanti); ++i) {
    // This constant depends on the document, so StampaPiede prints it and only when SplitPaymentOk
    // is set.
    if (i == p.RigaCostantiSplit) continue;
    const RecParDoc2& v = p.SezCostanti[i];
    if (!VoceStampabile(v)) continue;
    StampaVoceCompleta(v, SostituisciRigaInd(p.TestiCostanti[i]), QString(), AllineamentoSinistra);
  }
}

// Tells whether the row can start at y, and may also move y down past the last photo. After a
// false the y is not used as it stands: IniziaPaginaModulo sets it again on the new page.
bool RigaEntraNellaPagina(const ARTC& riga, double& y) {
  const TParametriDocumento& p = P();
  // A row may run over the end by a tenth of its step: with a step of 10 and the end at 200, y 190
  // still fits and y 192 does not.
  if (y + 0.9 * p.PassoDettaglio > p.YFineDettaglio) return false;
  if (p.FotoOk && p.PassoFotoDiversoOk && !p.DettaglioColonneOk) {
    const ELEM* articolo = ArticoloDellaRiga(const_cast<ARTC*>(&riga));
    if (articolo && !FileFotoArticolo(articolo).isEmpty()) {
      // With the last photo at 100, a photo step of 40 and a row step of 5, a row at 110 moves to
      // 145, so that two photos do not overlap.
      if (y < YUltimaFoto + p.PassoFoto) y = YUltimaFoto + p.PassoFoto + p.PassoDettaglio;
      return y + p.PassoFoto <= p.YFineDettaglio;
    }
  }
  return true;
}

void StampaRigaDettaglio(const ARTC& riga, bool campiArticolo, double y) {
  const TParametriDocumento& p = P();
  const Documento& doc = *M.doc;
  const bool importi = !RigaOmaggio(&riga);
  M.fotoDisegnata = false;
  // An "E" in the sixth additional column makes item 44 take the place of the description, item 2,
  // in the loop below. Such a row is not treated as a note.
  const bool alternativa = ParametroStampabile(p.SezDettaglio[44]) &&
                           riga.REC.ColAgg2[6].contains(u'E', Qt::CaseInsensitive);
  bool avanzamentoProprio = false;
  if (!alternativa && p.AnnotazioniDiverseOk && !riga.ArtcRaggrOk) {
    QString t = riga.REC.CodArt;
    // Looks for a printable value besides the description and stops at the first one found.
    // Finding none makes the row a note. Item 31 is skipped because it is the note's own
    // placement.
    for (int i = 3; i <= VociDettaglio && PulisciTesto(t).isEmpty(); ++i)
      if (i != 31 && ParametroStampabile(p.SezDettaglio[i]))
        t += ValoreDettaglio(doc, i, riga, importi);
    if (!PulisciTesto(riga.REC.DSCR).isEmpty() && PulisciTesto(t).isEmpty()) {
      const RecParDoc2& v31 = p.SezDettaglio[31];
      if (v31.Lung1 > 0 || v31.Lung2 > 0) {
        StampaVoceDettaglio(v31, ValoreDettaglio(doc, 31, riga, importi), riga.REC.DSCR, importi,
                            false, riga, y, DefaultDettaglio(31));
      } else {
        // Without a placement of its own the note uses the description item, raised to the top of
        // the row. The change is made on a copy, so normal rows keep theirs.
        RecParDoc2 v2 = p.SezDettaglio[2];
        v2.y1 = v2.y2 = 0;
        StampaVoceDettaglio(v2, ValoreDettaglio(doc, 2, riga, importi), riga.REC.DSCR, importi,
                            false, riga, y, DefaultDettaglio(2));
      }
      // A note takes PassoAnnotazioni instead of the full step and returns here, before articles,
      // photos and bar codes.
      AggiornaAvanzamentoRiga(p.PassoAnnotazioni, riga, y);
      return;
    }
  }
  for (int i = 1; i <= VociDettaglio; ++i) {
    if (i == 31 || i == 44) continue;
    const int n = (i == 2 && alternativa) ? 44 : i;
    const RecParDoc2& v = p.SezDettaglio[n];
    if (!VoceStampabile(v)) continue;
    StampaVoceDettaglio(v, ValoreDettaglio(doc, n, riga, importi),
                        NomeCampoDettaglio(TipoCatalogo(), n), importi, false, riga, y,
                        DefaultDettaglio(n));
  }
  for (int i = 1; i <= VociNomi; ++i) {
    const RecParDoc2& v = p.SezNomi[i];
    if (!VoceStampabile(v)) continue;
    StampaVoceDettaglio(v, p.TestiNomi[i], QString(), importi, true, riga, y, AllineamentoSinistra);
  }
  const ELEM* articolo = nullptr;
  if (campiArticolo || p.FotoOk || p.CodBarreOk)
    articolo = ArticoloDellaRiga(const_cast<ARTC*>(&riga));
  if (campiArticolo && articolo && ArchivioArticoli) {
    for (int j = 1; j <= VociArticoli; ++j) {
      const RecParDoc2& v = p.SezArticoli[j];
      if (!VoceStampabile(v)) continue;
      QString valore = LeggiCampoElemento(ArchivioArticoli, articolo, j);
      // The part of an article field from "//" on is a comment that must not print: "Red//old
      // stock" gives "Red".
      const int commento = valore.indexOf(QStringLiteral("//"));
      if (commento >= 0) valore = valore.left(commento);
      valore = PulisciTesto(valore);
      if (p.TipoStampaCategorie > 0) {
        const int tipo = TipoCategoriaCampo(ArchivioArticoli, j, false);
        bool ok = false;
        const int codice = valore.toInt(&ok);
        if (tipo >= 0 && ok && codice >= 1 && codice <= 1000) {
          valore = NomeCategoriaStampa(tipo, codice);
          if (PulisciTesto(valore).isEmpty()) valore = QStringLiteral("Cat. ") + QString::number(codice);
        }
      }
      StampaVoceDettaglio(v, valore, NomeCampoArchivio(ArchivioArticoli, j), importi, false, riga,
                          y, DefaultDettaglio(j));
    }
  }
  if (p.FotoOk && articolo) {
    // The photo starts at the top of the row's band. With a photo step of its own it moves below
    // the previous photo when that one still takes up the space.
    double yf = y - 3;
    if (p.PassoFotoDiversoOk && !p.DettaglioColonneOk && YUltimaFoto + p.PassoFoto > yf)
      yf = YUltimaFoto + p.PassoFoto;
    M.fotoDisegnata = StampaFotoRiga(articolo, 0, 0, yf);
    if (M.fotoDisegnata) {
      if (p.StampaDoppiaVert) StampaFotoRiga(articolo, 0, M.offsetVert, yf);
      else if (p.StampaDoppiaOriz) StampaFotoRiga(articolo, M.offsetOriz, 0, yf);
    }
  }
  if (p.CodBarreOk && M.p) {
    const double altezza = StampaCodiceEanRiga(*M.p, MappaPunto, p, riga.REC.CodArt, 0, 0,
                                               std::nearbyint(y - 3), MostraRettangoliDati);
    if (altezza > 0) {
      EstensioneRiga = std::max(EstensioneRiga, altezza);
      if (p.StampaDoppiaVert)
        StampaCodiceEanRiga(*M.p, MappaPunto, p, riga.REC.CodArt, 0, M.offsetVert,
                            std::nearbyint(y - 3), MostraRettangoliDati);
      else if (p.StampaDoppiaOriz)
        StampaCodiceEanRiga(*M.p, MappaPunto, p, riga.REC.CodArt, M.offsetOriz, 0,
                            std::nearbyint(y - 3), MostraRettangoliDati);
    }
    AzzeraStatoCarattere();
  }
  // A row much lower than its step moves on by less. With a step of 20, a note step of 5 and a
  // reach of 8 the advance is 8; with a reach of 11 the full 20 stays, since 20 is less than 22.
  if (p.AnnotazioniDiverseOk && p.PassoDettaglio >= 2 * p.PassoAnnotazioni &&
      p.PassoDettaglio >= 2 * EstensioneRiga && !avanzamentoProprio) {
    AggiornaAvanzamentoRiga(std::max(p.PassoAnnotazioni, EstensioneRiga), riga, y);
  } else if (RigaConSeparatore(riga)) {
    // With y at 103, a step of 10 and a space of 1 the line falls at 111, the bottom of the row.
    // After a photo with its own step it goes at the top of the row, at 101.
    const double s = ((M.fotoDisegnata && p.PassoFotoDiversoOk) ? y - 3 : y - 3 + p.PassoDettaglio) +
                     p.RigaSepSpazio;
    // The line put off by an earlier shorter row is drawn only if it falls above this one; it is
    // then cleared so that it is not drawn twice.
    if (SeparatorePendente > p.YInizioDettaglio && SeparatorePendente < s)
      DisegnaLineaSeparatrice(SeparatorePendente);
    SeparatorePendente = 0;
    DisegnaLineaSeparatrice(s);
  }
}

void StampaPiede() {
  const TParametriDocumento& p = P();
  const Documento& doc = *M.doc;
  StampaCostanti(211, 240);
  if (p.RigaCostantiSplit >= 1 && p.RigaCostantiSplit <= VociCostanti &&
      doc.Testata.REC.SplitPaymentOk) {
    const RecParDoc2& v = p.SezCostanti[p.RigaCostantiSplit];
    if (VoceStampabile(v))
      StampaVoceCompleta(v, SostituisciRigaInd(p.TestiCostanti[p.RigaCostantiSplit]), QString(),
                         AllineamentoSinistra);
  }
  for (int i = 16; i <= 31; ++i) {
    if (i > 26 && i != 31) continue;
    const RecParDoc2& v = p.SezTestata[i];
    if (VoceStampabile(v))
      StampaVoceCompleta(v, ValoreTestata(doc, i), NomeCampoTestata(TipoCatalogo(), i),
                         DefaultTestata(i));
  }
  PreparaSecondaValuta(doc);
  for (int i = VociTotali; i >= 1; --i) {
    const RecParDoc2& v = p.SezTotali[i];
    if (VoceStampabile(v))
      StampaVoceCompleta(v, ValoreTotali(doc, i), NomeCampoTotali(TipoCatalogo(), i),
                         DefaultTotali(i));
  }
  const RecParDoc2& v35 = p.SezTestata[35];
  if (VoceStampabile(v35)) {
    // The foot comes after the last row, so on paper the current page number is already the total.
    // In the preview a count of 0 stands for a single page.
    const int totale = M.uscita == UscitaStampa::Anteprima ? std::max(TotalePagineAnteprima, 1)
                                                            : NumeroPagina;
    StampaVoceCompleta(v35, QString::number(totale), NomeCampoTestata(TipoCatalogo(), 35),
                       DefaultTestata(35));
  }
}

// --- Entries.

namespace {

// The two notes that state the value of the goods given at a 100% discount, when the type
// asks for them and there are such rows.
QStringList NoteScontoMerce(const Documento& doc) {
  if (!EvidenziaScontoMerce) return {};
  double somma = 0;
  for (const ARTC* r = doc.Righe.Testa; r; r = r->Pasucc)
    if (std::abs(r->REC.SC1 - 100) < 0.000001)
      somma += PrezzoRigaStampa(doc.Tipo, *r) * r->REC.QTA1;
  // Free rows with a price or quantity of zero add nothing, and a note stating a value of zero
  // would be pointless, so none is added.
  if (std::abs(somma) < 0.000001) return {};
  return {QStringLiteral("Sconto merce per un valore di Euro ") + ImportoStd(somma, true).trimmed(),
          QStringLiteral("IVA esclusa art. 15 n. 2 D.P.R. 26/10/72 n. 633.")};
}

// Draws the whole document (one copy) on a painter already begun.
bool DisegnaDocumento(const Documento& documento, QPainter& pittore, UscitaStampa uscita,
                      const NuovaPagina& nuovaPagina, int& pagine) {
  // The goods given at a 100% discount are stated after the rows, on a copy of the document.
  std::unique_ptr<Documento> conNote;
  const QStringList note = NoteScontoMerce(documento);
  if (!note.isEmpty()) {
    // The copy must outlive the drawing, because M.doc points into it; it is released when this
    // function returns, after M.doc has been cleared.
    conNote = std::make_unique<Documento>(documento);
    for (const QString& testo : note) {
      Rec_DettFatt2v rec;
      rec.DSCR = testo;
      conNote->Righe.Accoda(rec);
    }
  }
  const Documento& doc = conNote ? *conNote : documento;
  TParametriDocumento& pm = ParametriDocumento;
  // Kept because IniziaPaginaModulo overwrites these names in the shared layout. They are put back
  // below whether the drawing succeeds or not.
  M.nomeImmagine3 = pm.ImmaginiModulo[3].NomeImmagine;
  M.nomeImmagine4 = pm.ImmaginiModulo[4].NomeImmagine;
  M.p = &pittore;
  M.uscita = uscita;
  M.doc = &doc;
  M.spazioSinistro = P().SpazioSinistro;
  M.lineeSpesse = LineeSpesseAnteprima && uscita == UscitaStampa::Anteprima;
  switch (uscita) {
    case UscitaStampa::Anteprima: M.carattereMinimo = 3; break;
    // The minimum is taken before the output's size correction: with a correction of 2 the limit
    // is 1, which comes out as 3 on paper.
    case UscitaStampa::Stampante: M.carattereMinimo = 3 - P().VariazioneCarattere; break;
    case UscitaStampa::Pdf: M.carattereMinimo = 3 - P().VariazioneCaratterePdf; break;
  }
  AzzeraStatoCarattere();
  EstensioneRiga = AvanzamentoExtra = SeparatorePendente = 0;
  IniziaValoriDocumento(doc);
  // The e-invoice data the layout prints are this document's, whatever was loaded before.
  bool elettronico = false;
  for (int i = 1; i <= VociElettronico && !elettronico; ++i)
    elettronico = ParametroStampabile(P().SezElettronico[i]);
  if (elettronico) M.datiFE = ServiziStampa().DatiFEDocumentoStampa(doc);
  const bool ok = StampaPagineDocumento(doc.Righe, nuovaPagina, pagine);
  M.datiFE = nullptr;
  pm.ImmaginiModulo[3].NomeImmagine = M.nomeImmagine3;
  pm.ImmaginiModulo[4].NomeImmagine = M.nomeImmagine4;
  M.p = nullptr;
  M.doc = nullptr;
  return ok;
}

QPageLayout::Orientation OrientamentoPagina() {
  return ModuloOrizzontale() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool StampaPdf(const Documento& doc) {
  if (PulisciTesto(NomeFilePdfStampa).isEmpty()) {
    if (M.messaggi) ErroreTradotto(QStringLiteral("Nome del file PDF non definito"));
    return false;
  }
  // The PDF is built in memory and written to disk only once it is complete, so a failure while
  // drawing leaves an existing file as it was. The inner block closes the writer and the buffer
  // before the bytes are saved.
  QByteArray dati;
  {
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Quillbright"));
    pdf.setTitle(QFileInfo(NomeFilePdfStampa).completeBaseName());
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), OrientamentoPagina(), QMarginsF()));
    QPainter pittore;
    if (!pittore.begin(&pdf)) {
      if (M.messaggi) ErroreTradotto(QStringLiteral("Durante la stampa"));
      return false;
    }
    int pagine = 0;
    const bool ok = DisegnaDocumento(doc, pittore, UscitaStampa::Pdf, [&] {
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), OrientamentoPagina(), QMarginsF()));
      return pdf.newPage();
    }, pagine);
    pittore.end();
    PagineStampate = pagine;
    if (!ok) {
      if (M.messaggi) ErroreTradotto(QStringLiteral("Durante la stampa"));
      return false;
    }
  }
  QString errore;
  if (!platform::SalvaFileIntero(NomeFilePdfStampa, dati, &errore)) {
    if (M.messaggi) ErroreConSuffisso(QStringLiteral("Durante la stampa"), QStringLiteral(": ") + errore);
    return false;
  }
  return true;
}

bool StampaSuStampante(const Documento& doc, QPrinter* data) {
  std::unique_ptr<QPrinter> propria;
  QPrinter* stampante = data;
  if (!stampante) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      if (M.messaggi) ErroreTradotto(QStringLiteral("Nessuna stampante disponibile"));
      return false;
    }
    propria = std::make_unique<QPrinter>(QPrinter::HighResolution);
    stampante = propria.get();
  }
  if (!stampante->isValid()) {
    if (M.messaggi) ErroreTradotto(QStringLiteral("Stampante non disponibile"));
    return false;
  }
  TParametriDocumento& p = ParametriDocumento;
  // The layout's orientation for this job; the printer's own is given back at the end.
  const QPageLayout::Orientation orientamentoPrima = stampante->pageLayout().orientation();
  bool ripristina = false;
  if (p.Orientamento == 1 || p.Orientamento == 2) {
    const auto voluto = p.Orientamento == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (voluto != orientamentoPrima) {
      if (stampante->setPageOrientation(voluto)) ripristina = true;
      else p.Orientamento = 0;
    }
  }
  // ImpostaPaginaStampa takes the device size as the size of the whole sheet, so the printer's
  // margins must not be taken off.
  stampante->setFullPage(true);
  stampante->setDocName(QStringLiteral("Documento"));
  const int copie = CopieStampa <= 0 ? 1 : CopieStampa;
  // Each copy is a job of its own on a printer, so that two-sided printing never puts a copy
  // on the back of the one before; a print to a file keeps every copy in that one file.
  const bool unLavoro = !stampante->outputFileName().isEmpty();
  PagineStampate = 0;
  bool ok = true;
  QPainter pittore;
  for (int c = 0; c < copie && ok; ++c) {
    // On paper the painter is opened again for each copy; in a file it is opened once and later
    // copies begin with a new page. Two copies of 3 pages leave PagineStampate at 6 either way.
    if (c == 0 || !unLavoro) {
      if (!pittore.begin(stampante)) {
        ok = false;
        break;
      }
    } else if (!stampante->newPage()) {
      ok = false;
      break;
    }
    int pagine = 0;
    ok = DisegnaDocumento(doc, pittore, UscitaStampa::Stampante,
                          [&] { return stampante->newPage(); }, pagine);
    PagineStampate += pagine;
    if (!ok) stampante->abort();
    if (!unLavoro || !ok || c == copie - 1) pittore.end();
  }
  if (pittore.isActive()) pittore.end();
  if (ripristina) stampante->setPageOrientation(orientamentoPrima);
  if (!ok && M.messaggi) ErroreTradotto(QStringLiteral("Durante la stampa"));
  return ok;
}

QImage DisegnaAnteprima(const Documento& doc, int pagina, int larghezzaSchermo) {
  QImage img = NuovaImmagineAnteprima(larghezzaSchermo);
  QPainter pittore(&img);
  pittore.setRenderHint(QPainter::Antialiasing, false);
  pittore.setRenderHint(QPainter::TextAntialiasing, true);
  M.paginaVoluta = std::max(1, pagina);
  int pagine = 0;
  // The pages before the one wanted are drawn on the same image, so each new page first wipes it
  // and draws the sheet's outline again. Asking for a page past the end leaves the last page on
  // the image.
  DisegnaDocumento(doc, pittore, UscitaStampa::Anteprima, [&] {
    pittore.fillRect(img.rect(), Qt::white);
    DisegnaContornoAnteprima();
    return true;
  }, pagine);
  pittore.end();
  M.paginaVoluta = 1;
  LineeSpesseAnteprima = false;
  return img;
}

bool CaricaModuloValido(const QString& nome) {
  // Loading replaces the shared layout even when the result is not valid, so after a false the
  // caller has to load another one before drawing.
  CaricaModuloDocumento(nome);
  return FoglioValido();
}

}  // namespace

bool StampaDocumentoModulo(const Documento& doc, const QString& modulo, bool anteprima, bool pdf,
                           int modoStampa, bool caricaModulo, bool raggruppaRighe,
                           bool mostraErrori, QPrinter* stampante) {
  if (M.p) return false;  // one print at a time
  // Equal articles grouped on a copy: the caller's document keeps its rows.
  if (raggruppaRighe) {
    // The copy lives in this call while the inner call prints it. Passing false for grouping keeps
    // the call from repeating itself.
    Documento raggruppato = doc;
    ServiziStampa().RaggruppaRigheStampa(raggruppato.Righe);
    return StampaDocumentoModulo(raggruppato, modulo, anteprima, pdf, modoStampa, caricaModulo,
                                 false, mostraErrori, stampante);
  }
  M.messaggi = mostraErrori;
  if (PulisciTesto(modulo).isEmpty()) {
    if (mostraErrori) ErroreTradotto(QStringLiteral("File parametri documento non definito"));
    return false;
  }
  // Returnable containers: their summary is rebuilt for the constants that call it.
  if (GestioneVuoti) RiepilogoVuotiDaRicostruire = true;
  EtichetteSpeseDoc(doc.Tipo);
  ModoModulo = modoStampa;
  if (caricaModulo) {
    bool valido = false;
    if (pdf) {
      const QString base = QFileInfo(modulo).completeBaseName();
      const QString cartella = QFileInfo(modulo).path();
      // A PDF prefers a layout of its own beside the one named: for "invoice" it tries
      // "invoice_PDF" and then "invoicePDF". When neither exists with a valid sheet, the named
      // layout is loaded below.
      for (const QString& twin : {base + QStringLiteral("_PDF"), base + QStringLiteral("PDF")}) {
        const QString nome = cartella + u'/' + twin + u'.' + EstensionePdp;
        if (platform::EsisteFile(nome) && CaricaModuloValido(platform::TrovaPercorso(nome))) {
          valido = true;
          break;
        }
      }
    }
    if (!valido) CaricaModuloDocumento(modulo);
  }
  // Also covers a call with caricaModulo off, which prints with whatever layout is already in
  // memory.
  if (!FoglioValido()) {
    if (mostraErrori)
      ErroreTradotto(QStringLiteral("Parametri foglio non definiti (") + modulo + u')');
    return false;
  }
  ArchivioIntestatarioStampa = DocDiVendita(doc.Tipo) ? ArchivioClienti : ArchivioFornitori;
  // The party's element: the one whose code the document's header holds.
  const std::int32_t codiceParte = doc.Testata.REC.NOMECLIFATT;
  ElementoIntestatarioStampa = ArchivioIntestatarioStampa && codiceParte > 0
                                   ? CercaElementoCodice(ArchivioIntestatarioStampa->PE, codiceParte)
                                   : nullptr;
  platform::CursoreAttesaGuardia attesa;
  if (anteprima) {
    BitmapAnteprima = DisegnaAnteprima(doc, 1, 1024);
    return !BitmapAnteprima.isNull();
  }
  if (pdf) return StampaPdf(doc);
  return StampaSuStampante(doc, stampante);
}

bool StampaConModulo(const Documento& doc, const QString& modulo, bool anteprima, bool pdf,
                     int modoStampa, bool raggruppaRighe, bool mostraErrori, QPrinter* stampante) {
  return StampaDocumentoModulo(doc, modulo, anteprima, pdf, modoStampa, true, raggruppaRighe,
                               mostraErrori, stampante);
}

QString TitoloAnteprimaPagine() {
  if (TotalePagineAnteprima >= 2)
    return QStringLiteral("Anteprima di Stampa (Totale Pagine ") +
           QString::number(TotalePagineAnteprima) + u')';
  return QString();
}

// Loads nothing: it relies on the layout and party left by an earlier StampaDocumentoModulo, so it
// fits turning the pages of a preview already opened. It gives a null image while a print is
// running or when the sheet is not valid.
QImage DisegnaPaginaAnteprima(const Documento& doc, int pagina, int larghezzaSchermo,
                              int* totalePagine) {
  if (M.p || !FoglioValido()) return QImage();
  M.messaggi = false;
  QImage img = DisegnaAnteprima(doc, pagina, larghezzaSchermo);
  if (totalePagine) *totalePagine = std::max(1, TotalePagineAnteprima);
  return img;
}

bool AnteprimaDocumento(const Documento& doc, const QString& modulo, int modoStampa,
                        bool mostraModifica) {
  if (!StampaConModulo(doc, modulo, true, false, modoStampa, false, true)) return false;
  const TParametriDocumento& p = P();
  const QImage prima = BitmapAnteprima;
  const QString titolo = TitoloAnteprimaPagine();
  // Taken now because each page drawn later writes TotalePagineAnteprima again, with its own
  // estimate.
  const int totale = std::max(1, TotalePagineAnteprima);
  // Page 1 is the one drawn; the others are drawn when the person turns to them.
  MostraAnteprimaPagine(
      [&](int n) { return n == 1 ? prima : DisegnaPaginaAnteprima(doc, n); }, totale,
      mostraModifica, titolo, MargineAnteprimaStampa, p.SpazioIniziale, p.SpazioSinistro,
      ScalaYStampa, ScalaXStampa);
  return true;
}

// Not to be called while a print is running: it clears the painter and the document in M, which
// the drawing functions use without testing them each time.
void AzzeraStatoMotoreStampa() {
  MostraRettangoliDati = false;
  RilevaDimensioniFoglio = false;
  LineeSpesseAnteprima = false;
  CopieStampa = 1;
  NomeFilePdfStampa.clear();
  BitmapAnteprima = QImage();
  MargineAnteprimaStampa = 0;
  ScalaXStampa = ScalaYStampa = 0;
  TotalePagineAnteprima = 0;
  PagineStampate = 0;
  EstensioneRiga = AvanzamentoExtra = SeparatorePendente = YUltimaFoto = 0;
  M = Motore{};
  AzzeraStatoImmaginiStampa();
}

}  // namespace qo
