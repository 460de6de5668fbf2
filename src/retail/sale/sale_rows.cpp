/*
 * Holds the text cells of the retail sale grid and converts them to and from document rows.
 * Callers name a logical column, which the column order turns into a grid position, so the user's
 * arrangement of columns does not affect the conversions. Row 0 stands for the titles and sale
 * rows start at 1. A change emits a signal at once, or, between Sospendi and Riprendi, only sets a
 * flag that the outermost Riprendi turns into one RigheCambiate. Records come in through
 * ImpostaDaRecord and go out through InRighe, which must agree on the fields, the cost conversion
 * and the packed pair of numbers.
 */
#include "retail/sale/sale_rows.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"

#include <algorithm>

namespace qo {

namespace {

// The titles of the logical columns (the categories and additional columns by their names).
QString TitoloColonnaVendita(int k, bool costoVisibile) {
  switch (k) {
    case KvCodice:
      return QStringLiteral("Codice");
    case KvDescrizione:
      return QStringLiteral("Descrizione");
    case KvQuantita:
      return QStringLiteral("Quantità");
    case KvSconto:
      return QStringLiteral("%Sc");
    case KvPrezzo:
      return QStringLiteral("Prezzo");
    case KvImporto:
      return EtichettaImportoIva(PrezziIvaCompresaOk);
    case KvIva:
      return QStringLiteral("IVA");
    case KvUm:
      return QStringLiteral("UM");
    case KvCosto:
      return costoVisibile ? QStringLiteral("Costo") : QString();
    default:
      break;
  }
  if (k >= KvCategoria1 && k <= KvCategoria4)
    return NomeTipoCategoria(TipiCategoriaColonneVendita[std::size_t(k - KvCategoria1)]);
  // The labels count from 1, unlike the category types above: KvAggiuntiva1 takes entry 1, not
  // entry 0.
  if (k >= KvAggiuntiva1 && k <= KvAggiuntiva12)
    return ParametriEditor.EtichettaColAgg[std::size_t(k - KvAggiuntiva1 + 1)];
  return QString();
}

// One shared blank row that outlives every call, so Riga can return a reference even for a row out
// of range, and Svuota can recognise rows that are already blank.
const CelleRigaVendita& RigaVuota() {
  static const CelleRigaVendita vuota;
  return vuota;
}

}  // namespace

OrdineColonneVendita ImpostaOrdineColonneVendita(bool personalizzate, const QString& ordine) {
  return OrdineColonneLogiche<ColonneOrdinabiliVendita>(personalizzate, ordine);
}

// Titles are placed by grid position, not by logical column. colonnaFinoA is a position too: if
// the quantity stands at position 3 and colonnaFinoA is 3, the title there becomes "*Quantità".
std::array<QString, NumColonneVendita> TitoliColonneVendita(const OrdineColonneVendita& ordine,
                                                            bool costoVisibile, int colonnaFinoA) {
  std::array<QString, NumColonneVendita> titoli;
  titoli[0] = ParametriEditor.OrdineColonnePersOk ? QStringLiteral("^N.") : QStringLiteral("N.");
  for (int k = 1; k <= ColonneOrdinabiliVendita; ++k) {
    QString titolo = TitoloColonnaVendita(k, costoVisibile);
    const int colonna = ordine[std::size_t(k)];
    if (colonna == colonnaFinoA) titolo.prepend(QLatin1Char('*'));
    if (colonna >= 0 && colonna < NumColonneVendita) titoli[std::size_t(colonna)] = titolo;
  }
  titoli[ColVenditaCopia] = QStringLiteral("Copia");
  return titoli;
}

RigheVendita::RigheVendita(QObject* genitore)
    : QObject(genitore), ordine_(ImpostaOrdineColonneVendita(false, QString())), righe_(1) {}

// Columns outside the orderable range, such as the row number, the copy mark and the number pair,
// are not rearranged and keep their own index.
int RigheVendita::Col(int k) const {
  if (k >= 1 && k <= ColonneOrdinabiliVendita) return ordine_[std::size_t(k)];
  return k;
}

// The inverse of Col for orderable columns; 0 means that no orderable column stands at that
// position.
int RigheVendita::Logica(int colonna) const {
  int k = 0;
  for (int i = 1; i <= ColonneOrdinabiliVendita; ++i)
    if (Col(i) == colonna) k = i;
  return k;
}

void RigheVendita::Riprendi() {
  // Suspensions nest: when ImpostaDaDocumento calls Svuota, the inner Riprendi brings the count
  // from 2 to 1 and returns, and only the outer one reaches 0 and may emit.
  if (sospensioni_ > 0 && --sospensioni_ > 0) return;
  if (!cambiateInSospeso_) return;
  // Cleared before the signal, so that changes made by a receiver are recorded afresh.
  cambiateInSospeso_ = false;
  emit RigheCambiate();
}

void RigheVendita::ImpostaNumeroRighe(int n) {
  // Element 0 must exist even with no sale rows, hence the minimum of 1; a size of n gives rows 1
  // to n - 1.
  n = std::max(n, 1);
  if (n == NumeroRighe()) return;
  righe_.resize(std::size_t(n));
  // Kept the same length as the rows, because both are indexed by the same row number.
  nuove_.resize(std::size_t(n), false);
  if (sospensioni_ > 0)
    cambiateInSospeso_ = true;
  else
    emit RigheCambiate();
}

QString RigheVendita::Cella(int colonna, int riga) const {
  if (colonna < 0 || colonna >= NumColonneVendita || riga < 1 || riga >= NumeroRighe())
    return QString();
  if (colonna == 0) return TestoNumeroRiga(riga);
  return righe_[std::size_t(riga)].celle[std::size_t(colonna)];
}

void RigheVendita::ImpostaCella(int colonna, int riga, const QString& testo) {
  // Column 0 stores no text: "New" sets the row's mark and any other text removes it, while
  // reading gives the mark or the row number.
  if (colonna == 0) {
    ImpostaNuova(riga, testo == QLatin1String("New"));
    return;
  }
  if (colonna < 1 || colonna >= NumColonneVendita || riga < 1 || riga >= NumeroRighe()) return;
  QString& cella = righe_[std::size_t(riga)].celle[std::size_t(colonna)];
  // An unchanged text emits nothing, so writing back the same value does not set off another round
  // of updates.
  if (cella == testo) return;
  cella = testo;
  if (sospensioni_ > 0)
    cambiateInSospeso_ = true;
  else
    emit CellaCambiata(colonna, riga);
}

const CelleRigaVendita& RigheVendita::Riga(int riga) const {
  if (riga < 1 || riga >= NumeroRighe()) return RigaVuota();
  return righe_[std::size_t(riga)];
}

bool RigheVendita::Nuova(int riga) const {
  return riga >= 1 && riga < NumeroRighe() && nuove_[std::size_t(riga)];
}

void RigheVendita::ImpostaNuova(int riga, bool nuova) {
  if (riga < 1 || riga >= NumeroRighe() || nuove_[std::size_t(riga)] == nuova) return;
  nuove_[std::size_t(riga)] = nuova;
  if (sospensioni_ > 0)
    cambiateInSospeso_ = true;
  else
    emit CellaCambiata(0, riga);
}

QString RigheVendita::TestoNumeroRiga(int riga) const {
  if (riga < 1) return QString();
  return Nuova(riga) ? QStringLiteral("New") : QString::number(riga);
}

// Emits nothing by itself, only setting the flag; the callers here wrap it in Sospendi and
// Riprendi so that the change is announced.
void RigheVendita::TogliNuove() {
  for (std::size_t r = 0; r < nuove_.size(); ++r) {
    if (!nuove_[r]) continue;
    nuove_[r] = false;
    cambiateInSospeso_ = true;
  }
}

// Searches from the bottom for a code or description that is not blank. With rows 1 and 4 filled
// the result is 4, so gaps count as used, whereas a row holding only a quantity does not.
int RigheVendita::Usate() const {
  const std::size_t codice = std::size_t(Col(KvCodice));
  const std::size_t descrizione = std::size_t(Col(KvDescrizione));
  for (int r = NumeroRighe() - 1; r >= 1; --r) {
    const CelleRigaVendita& riga = righe_[std::size_t(r)];
    if (!riga.celle[codice].trimmed().isEmpty() || !riga.celle[descrizione].trimmed().isEmpty())
      return r;
  }
  return 0;
}

// Blanks the contents but keeps the number of rows.
void RigheVendita::Svuota() {
  Sospendi();
  TogliNuove();
  for (int r = 1; r < NumeroRighe(); ++r) {
    if (righe_[std::size_t(r)] == RigaVuota()) continue;
    righe_[std::size_t(r)] = CelleRigaVendita();
    cambiateInSospeso_ = true;
  }
  Riprendi();
}

void RigheVendita::InserisciRiga(int r) {
  if (r < 1 || r >= NumeroRighe()) return;
  Sospendi();
  TogliNuove();
  // The last row gives up its place so that the row count stays the same, and whatever it held is
  // lost. With rows 1 to 4, inserting at 2 moves 2 and 3 to 3 and 4 and drops the old 4.
  righe_.pop_back();
  righe_.insert(righe_.begin() + r, CelleRigaVendita());
  cambiateInSospeso_ = true;
  Riprendi();
}

void RigheVendita::CancellaRiga(int r) {
  if (r < 1 || r >= NumeroRighe()) return;
  Sospendi();
  TogliNuove();
  righe_.erase(righe_.begin() + r);
  // A blank row at the end makes up for the one removed, so the count does not change.
  righe_.emplace_back();
  cambiateInSospeso_ = true;
  Riprendi();
}

// Writes one record as formatted text, with the amount worked out from quantity, price and
// discounts. The copy mark and the "New" mark of the row are left as they are.
void RigheVendita::ImpostaDaRecord(int riga, const Rec_DettFatt2v& rec,
                                   const std::function<QString(const QString&)>& costo) {
  if (riga < 1) return;
  Sospendi();
  // Grows with room to spare, so that filling consecutive rows does not resize each time: row 50
  // in a smaller grid gives a size of 150, that is rows 1 to 149.
  if (riga >= NumeroRighe()) ImpostaNumeroRighe(riga + 100);
  ImpostaCampo(KvCodice, riga, rec.CodArt);
  ImpostaCampo(KvDescrizione, riga, rec.DSCR);
  ImpostaCampo(KvQuantita, riga, FormattaNumero(CodFormatoQuantita, true, rec.QTA1));
  ImpostaCampo(KvSconto, riga, TestoSconti(rec.SC1, rec.SC2, rec.SC_3));
  ImpostaCampo(KvPrezzo, riga, FormattaNumero(CodFormatoPrezzi, true, rec.PRZ));
  ImpostaCampo(KvImporto, riga,
               FormattaNumero(CodFormatoImportiRiga(), true,
                              rec.QTA1 * rec.PRZ * FattoreSconti(rec.SC1, rec.SC2, rec.SC_3)));
  ImpostaCampo(KvIva, riga, FormattaNumero(CodFormatoIva, false, rec.IVA3));
  ImpostaCampo(KvUm, riga, rec.UM3);
  const int categorie[4] = {rec.CodProd0, rec.CodProd1, rec.CodProd2, rec.CodProd3};
  for (int i = 0; i < 4; ++i)
    ImpostaCampo(KvCategoria1 + i, riga,
                 CategoriaNumNome(TipiCategoriaColonneVendita[std::size_t(i)], categorie[i]));
  ImpostaCampo(KvCosto, riga, costo(FormattaNumero(CodFormatoCosti, true, rec.CstUlt)));
  for (int i = 1; i <= 12; ++i) ImpostaCampo(KvAggiuntiva1 + i - 1, riga, rec.ColAgg2[i]);
  // Two record numbers share one cell; InRighe unpacks them in the same order.
  ImpostaCampo(ColVenditaCoppia, riga, CodificaCoppiaNumeri(rec.nRecDbase, rec.RecInz3));
  Riprendi();
}

void RigheVendita::ImpostaDaDocumento(const RigheDocumento& righe, const QList<bool>& copia,
                                      const std::function<QString(const QString&)>& costo) {
  Sospendi();
  ImpostaNumeroRighe(righe.Conta() + RigheLibereVendita);
  // Clears what the resize kept, including old copy marks, which ImpostaDaRecord would not
  // overwrite.
  Svuota();
  int r = 1;
  for (const ARTC& riga : righe) ImpostaDaRecord(r++, riga.REC, costo);
  // The copy list counts from 0 and the rows from 1; a list shorter than the document leaves the
  // remaining rows unmarked.
  for (int i = 0; i < righe.Conta() && i < copia.size(); ++i)
    if (copia[i]) ImpostaCella(ColVenditaCopia, i + 1, QStringLiteral("X"));
  // Forces the signal even if the document's texts equal those already shown.
  cambiateInSospeso_ = true;
  Riprendi();
}

// Reads the rows up to the last used one, blank gaps included, back into records. The amount is
// not read, since it follows from quantity, price and discounts.
LetturaRigheVendita RigheVendita::InRighe(
    bool soloMarcate, const std::function<QString(const QString&)>& costo,
    const std::function<bool(const QString&)>& articolo) const {
  LetturaRigheVendita l;
  const int usate = Usate();
  const auto marcata = [this](int r) { return !Cella(ColVenditaCopia, r).trimmed().isEmpty(); };
  bool marcate = false;
  // If only marked rows are wanted but none is marked, marcate stays false and all used rows are
  // taken.
  if (soloMarcate)
    for (int r = 1; r <= usate && !marcate; ++r) marcate = marcata(r);
  // One flag serves the number conversions of all rows, so it does not tell which row failed.
  bool& errore = l.errore;
  for (int r = 1; r <= usate; ++r) {
    if (marcate && !marcata(r)) continue;
    const auto campo = [this, r](int k) { return Campo(k, r); };
    Rec_DettFatt2v rec;
    rec.CodArt = PulisciTesto(campo(KvCodice));
    rec.DSCR = campo(KvDescrizione);
    rec.QTA1 = ConvertiRealeFlag(campo(KvQuantita), CodFormatoQuantita, errore);
    rec.PRZ = ConvertiRealeFlag(campo(KvPrezzo), CodFormatoPrezzi, errore);
    rec.IVA3 = ConvertiRealeFlag(campo(KvIva), CodFormatoIva, errore);
    // The cost text passes through the caller's function before being parsed, while
    // ImpostaDaRecord applies its function after formatting.
    rec.CstUlt = ConvertiRealeFlag(costo(campo(KvCosto)), CodFormatoCosti, errore);
    LeggiScontiComposti(campo(KvSconto), QStringLiteral("La riga ") + QString::number(r), rec.SC1,
                        rec.SC2, rec.SC_3);
    rec.UM3 = campo(KvUm);
    std::int32_t* categorie[4] = {&rec.CodProd0, &rec.CodProd1, &rec.CodProd2, &rec.CodProd3};
    for (int i = 0; i < 4; ++i) *categorie[i] = NumeroInizialeErr(campo(KvCategoria1 + i), errore);
    int recInz = 0;
    rec.nRecDbase = DecodificaCoppiaNumeri(Cella(ColVenditaCoppia, r), recInz);
    rec.RecInz3 = recInz;
    for (int i = 1; i <= 12; ++i) rec.ColAgg2[i] = PulisciControlli(campo(KvAggiuntiva1 + i - 1));
    // An unknown code does not exclude its row; it is only added to the list, which reads "-A1-B2"
    // for two such codes.
    if (!rec.CodArt.isEmpty() && !articolo(rec.CodArt))
      l.sconosciuti += QLatin1Char('-') + rec.CodArt;
    l.righe.Accoda(rec);
    // Appended together with the record, so entry i of the marks belongs to record i even when
    // rows were skipped.
    l.copia.append(marcata(r));
  }
  return l;
}

// Puts the titles in row 0, where the rows' own Cella returns an empty text.
QString RigheConTitoliVendita::Cella(int colonna, int riga) const {
  if (riga == 0)
    return colonna >= 0 && colonna < NumColonneVendita ? titoli_[std::size_t(colonna)] : QString();
  return righe_.Cella(colonna, riga);
}

}  // namespace qo
