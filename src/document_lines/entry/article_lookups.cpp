/*
 * Reads the current article's fields and works out from them the price, unit, discount field and
 * labels of a document row. ArticoloAttivo is the shared centre: ImpostaArticoloAttivo or
 * CercaArticoloRiga sets it, and the field readers and price functions then work on it without
 * taking an article as argument. The price functions also leave behind which list was used and
 * whether a table or a promotion gave the price, so those globals describe the latest lookup. The
 * last part reads the counterpart's information and VAT and shows them, with the row's categories,
 * in the rows window.
 */
#include "document_lines/entry/article_lookups.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/price_table.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/registry_names.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <array>

namespace qo {

ArticoloCorrente ArticoloAttivo;
int ListinoUsatoRiga = 0;
bool PrezzoDaTabellaOk = false;
bool PrezzoPromozioneOk = false;
double IvaIntestatario = 0.0;

void AzzeraStatoArticoloAttivo() {
  ArticoloAttivo = ArticoloCorrente();
  ListinoUsatoRiga = 0;
  PrezzoDaTabellaOk = false;
  PrezzoPromozioneOk = false;
  IvaIntestatario = 0.0;
}

// The price list is handed over as a pointer to the global, so the result sees later changes to
// it, while the VAT rate is the value at the time of the call.
ParteDocumento ParteDocumentoAttivo() {
  return {ArchivioIntestatario, IvaIntestatario, &ListinoPersonale};
}

namespace {

// The counterpart's fields: VAT and information, for a document of type tipo.
int CampoIvaIntestatario(int tipo) {
  return DocDiVendita(tipo) ? 46 : 36;
}
int CampoInfoIntestatario(int tipo) {
  return DocDiVendita(tipo) ? 62 : 47;
}

}  // namespace

// Element, text and record number change together here; setting one alone would make the field
// readers mix two articles. A null element gives record 0.
void ImpostaArticoloAttivo(ELEM* elemento) {
  ArticoloAttivo.elemento = elemento;
  ArticoloAttivo.testo.s = TestoElemento(elemento);
  ArticoloAttivo.record = elemento != nullptr ? elemento->NUM_REC : 0;
}

// Looks up the code of the current grid row just when no article is set. An article already set is
// kept without comparing it with the row, so it must be cleared or replaced when the row changes.
bool CercaArticoloRiga(bool avvisa) {
  if (ArticoloAttivo.elemento == nullptr) {
    const TFormMfat3& f = FinestraDettaglio();
    const int riga = f.RigaCorrenteDettaglio();
    if (riga >= 1)
      ImpostaArticoloAttivo(CercaArticoloCodice(f.CelleRiga(riga, CellaCodice).codice, 1));
  }
  if (ArticoloAttivo.elemento == nullptr && avvisa)
    ErroreTradotto(NomeElementoArticoli() + QStringLiteral(" non in anagrafica"));
  return ArticoloAttivo.elemento != nullptr;
}

// Blank stands both for an empty field and for no current article; callers that need to tell them
// apart must test ArticoloAttivo.elemento.
QString CampoArticoloAttivo(int campo) {
  if (ArticoloAttivo.elemento == nullptr || ArchivioArticoli == nullptr) return QString();
  return LeggiCampoNumPulito(ArchivioArticoli, ArticoloAttivo.testo, campo);
}

QString CampoArticoloZero(int campo) {
  const QString testo = CampoArticoloAttivo(campo);
  return testo.isEmpty() ? QStringLiteral("0") : testo;
}

double CampoArticoloReale(int campo) {
  if (ArticoloAttivo.elemento == nullptr || ArchivioArticoli == nullptr) return 0.0;
  return NumeroCampoNum(ArchivioArticoli, ArticoloAttivo.testo, campo);
}

// An empty value comes back without the label, so no lone "name: " is shown.
QString CampoArticoloEtichetta(int campo) {
  const QString testo = CampoArticoloAttivo(campo);
  if (testo.isEmpty() || !CampoAttivoValido(ArchivioArticoli, campo)) return testo;
  return LeggiNomeCampoNum(ArchivioArticoli, campo) + QStringLiteral(": ") + testo;
}

// Purchase documents prefer field 95 and fall back to field 4 when it is blank; other documents go
// straight to field 4.
QString UnitaMisuraArticolo(int tipo) {
  if (DocDiAcquisto(tipo)) {
    const QString acquisto = CampoArticoloAttivo(95);
    if (!acquisto.isEmpty()) return acquisto;
  }
  return CampoArticoloAttivo(4);
}

int CampoScontoArticolo(int tipo) {
  return DocDiVendita(tipo) ? 11 : 61;
}

int CampoScontoArticolo() {
  return CampoScontoArticolo(TipoDocAttivo);
}

// The colour follows the field the price comes from: list 3 gives field 3 + 5 = 8, list 7 gives
// field 28. With TipoScontoDettaglio 3 the list does not choose the field, so 6 stays.
int ColorePrezzoDocumento(const Documento& doc, int predefinito, bool scuro) {
  const int listino = doc.Testata.REC.Listino;
  int campo = 6;
  if (TipoScontoDettaglio != 3) {
    if (listino >= 2 && listino <= 5)
      campo = listino + 5;
    else if (listino == 7)
      campo = 28;
  }
  return ColoreCampoArticolo(campo, predefinito, scuro);
}

QString QuantitaMagazzini() {
  const RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || ArticoloAttivo.elemento == nullptr) return QStringLiteral("()");
  // The warehouse quantities sit in the positions right after field 22: if that is at position 20
  // and there are three warehouses, 21 to 23 are read. Values 5, blank and 2 give "(5/0/2)";
  // without field 22 the loop does not run and the result is "()".
  const int primo = NumCampoAttivo(a, 22);
  QStringList quantita;
  for (int n = 1; n <= a->DAT.NumMagazzini && primo > 0; ++n) {
    const QString q = TogliSpazi(LeggiCampo(a, ArticoloAttivo.testo, primo + n));
    quantita << (q.isEmpty() ? QStringLiteral("0") : q);
  }
  return QLatin1Char('(') + quantita.join(QLatin1Char('/')) + QLatin1Char(')');
}

bool TabellaPrezziAttiva(const Documento& doc) {
  return TabellaPrezziQtaOk && DocDiVendita(doc.Tipo) &&
         !(doc.Testata.REC.Listino == 7 && TipoScontoDettaglio != 3);
}

bool TabellaPrezziAttiva() {
  return TabellaPrezziAttiva(DocumentoAttivo());
}

// Finds the number of the article's price table: the article's own CodiceInt with
// TabellaPrezziUnicaOk, else the content of the configured field, or of field 72 when none is
// configured. Zero or less means no table.
bool ScaglioneArticolo(int& numero) {
  numero = 0;
  if (ArticoloAttivo.elemento == nullptr) return false;
  if (TabellaPrezziUnicaOk) {
    numero = ArticoloAttivo.elemento->CodiceInt;
  } else {
    const int campo = ArchivioArticoli->DAT.iNcTabPrz > 0 ? ArchivioArticoli->DAT.iNcTabPrz : 72;
    const QString testo = CampoArticoloAttivo(campo);
    if (!testo.isEmpty()) numero = ConvertiInteroAvvisa(testo);
  }
  return numero > 0;
}

// An empty result means no table price, and PrezzoArticoloTipo then goes on to the price list.
QString PrezzoDaTabella(const QString& quantita, int tipoDoc) {
  int numero = 0;
  if (!ScaglioneArticolo(numero)) return QString();
  const double q = ConvertiReale(quantita, CodFormatoQuantita);
  const double prezzo =
      TabellaPrezzi(numero, CampoArticoloAttivo(1), CampoArticoloAttivo(3), 2, 0.0, 0.0, q);
  // A table that is not there (or has no price for the quantity) gives no price.
  if (!TabellaPrezziTrovata || UgualeAZero(prezzo)) return QString();
  return FormattaNumero(FormatoPrezzo(tipoDoc), false, prezzo);
}

// Tries the quantity table first, then the list. Both exits set ListinoUsatoRiga, and
// PrezzoDaTabellaOk is cleared at the start so an earlier row's result cannot linger.
QString PrezzoArticoloTipo(const Documento& doc, int tipo, const QString& quantita,
                           const QString& categoria) {
  PrezzoDaTabellaOk = false;
  if (TabellaPrezziQtaOk && DocDiVendita(doc.Tipo) && tipo != 7) {
    const QString daTabella = PrezzoDaTabella(quantita, doc.Tipo);
    if (!daTabella.isEmpty()) {
      PrezzoDaTabellaOk = true;
      ListinoUsatoRiga = tipo;
      return daTabella;
    }
  }
  // List 8 is resolved to a real one through the number at the start of the row's category and the
  // counterpart's name; without a positive number it becomes list 6.
  if (tipo == 8) {
    const int numero = NumeroIniziale(categoria);
    tipo = numero > 0 ? ListinoTipoPersonale(doc.Testata.REC.NOMECLIFATT, numero) : 6;
  }
  ListinoUsatoRiga = tipo;
  return PrezzoArticoloListino(ArchivioArticoli, ArticoloAttivo.testo, tipo);
}

// Builds the price in layers: the list or table price, then either the personal list or the
// discount-band price, and the promotion last, since it is given the price reached so far.
QString PrezzoArticoloRiga(const Documento& doc, const ParteDocumento& parte, const QString& codice,
                           const QString& quantita, const QString& categoria, bool conPromozione,
                           bool consentiPersonale) {
  PrezzoPromozioneOk = false;
  const int listino = doc.Testata.REC.Listino;
  const bool fasce = TipoScontoDettaglio == 3;
  // With discount bands the header's list number is not a price list but picks a word of the
  // discount field further down, so the starting price is taken from list 1.
  QString prezzo = PrezzoArticoloTipo(doc, fasce ? 1 : listino, quantita, categoria);
  // Personal lists need the caller's consent and GestioneListiniPers 2 or 4. With
  // TipoScontoDettaglio 4 or 5, an article whose field 42 is above 1 is left out.
  const bool personale =
      consentiPersonale &&
      !((TipoScontoDettaglio == 4 || TipoScontoDettaglio == 5) && CampoArticoloReale(42) > 1.0) &&
      (GestioneListiniPers == 2 || GestioneListiniPers == 4);
  if (!personale) {
    if (fasce) {
      const int parola =
          ConvertiIntero(EstraiParola(CampoArticoloAttivo(CampoScontoArticolo(doc.Tipo)), listino));
      // A word from -1 to -5 names a price list instead of a discount: with list 2 and second word
      // -3, the price is read again from list 3. The second call also renews ListinoUsatoRiga,
      // which then matches the price returned.
      if (parola >= -5 && parola <= -1)
        prezzo = PrezzoArticoloTipo(doc, -parola, quantita, categoria);
    }
  } else if (parte.listino != nullptr) {
    prezzo = PrezzoPersonale(*parte.listino, doc.Tipo, codice, prezzo);
  }
  if (conPromozione && PromozioniOk && DocDiVendita(doc.Tipo)) {
    const QString promozione = PrezzoPromozioneArticolo(true, listino, ArticoloAttivo.testo);
    bool applicata = false;
    prezzo = PrezzoPromozionale(doc.Tipo, CampoArticoloAttivo(70), prezzo, promozione, applicata);
    PrezzoPromozioneOk = applicata;
  }
  return prezzo;
}

// The cases follow the same list numbers as ColorePrezzoDocumento; a change to the list numbering
// has to be made in both.
QString TestoListinoTipo(const Documento& doc) {
  const int listino = doc.Testata.REC.Listino;
  if (TipoScontoDettaglio == 3) return QStringLiteral("Prezzo di Vendita");
  if (listino >= 2 && listino <= 5)
    return QStringLiteral("Prezzo di Vend.") + QString::number(listino);
  if (listino == 7) return QStringLiteral("Costo Ultimo");
  if (listino == 6) return QString();
  return QStringLiteral("Prezzo di Vendita");
}

// Finds what a percentage row refers to by going up from the row above it. Rows with unit "%" are
// skipped, so two percentage rows in sequence share the same base, and rows without an amount are
// skipped too. If none is left, the base stays at its initial values.
BasePercentuale ImponibileRigaPercentuale(int riga,
                                          const std::function<CelleRigaDettaglio(int)>& celleRiga,
                                          int formatoQuantita, int formatoPrezzo) {
  BasePercentuale base;
  for (int r = riga - 1; r >= 1; --r) {
    const CelleRigaDettaglio c = celleRiga(r);
    if (c.unita.trimmed() == QLatin1String("%")) continue;
    if (c.importo.trimmed().isEmpty()) continue;
    if (c.sconto.trimmed().isEmpty()) {
      base.prezzo = c.importo;
      return base;
    }
    // A discounted row gives its gross value and its discount separately: quantity 2, price 50 and
    // discount 10 give price 100 and discount "10", not the net amount.
    bool errore = false;
    const double q = ConvertiRealeFlag(c.quantita, formatoQuantita, errore);
    const double p = ConvertiRealeFlag(c.prezzo, formatoPrezzo, errore);
    base.sconto = c.sconto;
    base.prezzo = FormattaNumero(formatoPrezzo, false, q * p);
    return base;
  }
  return base;
}

InfoClienteDettaglio InfoClienteIntestatario(int tipoDoc, RecArchivio* archivio,
                                             const ELEM* intestatario) {
  InfoClienteDettaglio v;
  const int campoInfo = CampoInfoIntestatario(tipoDoc);
  if (intestatario != nullptr && CampoAttivoValido(archivio, campoInfo)) {
    v.info = true;
    v.testo = LeggiCampoElementoNumPulito(archivio, intestatario, campoInfo);
    const int colore = ColoreCampoArchivio(archivio, campoInfo, 0x0000FF, false);
    // The colour holds red in the lowest byte and blue in the third, so the bytes are written out
    // from the low end: the default 0x0000FF becomes "#ff0000".
    v.stile = QStringLiteral("color: #%1%2%3;")
                  .arg(colore & 0xFF, 2, 16, QLatin1Char('0'))
                  .arg((colore >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                  .arg((colore >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
  }
  const int campoIva = CampoIvaIntestatario(tipoDoc);
  v.ivaVisibile = intestatario != nullptr && CampoAttivoValido(archivio, campoIva);
  if (!v.ivaVisibile) return v;
  v.aliquota = LeggiCampoElementoNumPulito(archivio, intestatario, campoIva);
  v.iva = IvaClienteSpuntata(v.aliquota);
  return v;
}

// Anything but "N" counts as ticked, a blank field included; spaces and case do not matter, so " n
// " is unticked.
bool IvaClienteSpuntata(const QString& campoIva) {
  return campoIva.trimmed().toUpper() != QLatin1String("N");
}

// Without VAT both expense rates go to 0. With VAT but a rate of 0, meaning none was given, the
// rates already in the header stay.
void IvaSpeseDaCliente(bool iva, double aliquota, Rec_TestFatt2v& t) {
  if (!iva) {
    t.IVATRASP = 0.0f;
    t.IVAVARIE = 0.0f;
  } else if (aliquota != 0.0) {
    t.IVATRASP = static_cast<float>(aliquota);
    t.IVAVARIE = static_cast<float>(aliquota);
  }
}

void MostraInfoCliente() {
  Documento& doc = DocumentoAttivo();
  RecArchivio* archivio = ArchivioIntestatario;
  const ELEM* intestatario = archivio != nullptr ? archivio->PElemtr : nullptr;
  // Cleared before the early return below, so a counterpart without a VAT field does not inherit
  // the previous one's rate.
  IvaIntestatario = 0.0;
  const InfoClienteDettaglio v = InfoClienteIntestatario(doc.Tipo, archivio, intestatario);
  FinestraDettaglio().ApplicaInfoCliente(v);
  if (!v.ivaVisibile) return;
  if (v.iva && !v.aliquota.isEmpty())
    IvaIntestatario = ConvertiRealeAvvisa(v.aliquota, CodFormatoIva);
  // Limited to new documents, so opening an existing one keeps the expense rates stored in it.
  if (NuovoDocumento) IvaSpeseDaCliente(v.iva, IvaIntestatario, doc.Testata.REC);
}

void MostraCategorieRiga() {
  TFormMfat3& f = FinestraDettaglio();
  const int riga = f.JvSg->currentRow();
  if (riga < 1) return;
  const CelleRigaDettaglio celle = f.CelleRiga(riga, CellaCategorie);
  // Five places for four categories: index 0 stays empty so that the indexes match the category
  // numbers 1 to 4.
  std::array<QString, 5> voci;
  for (int n = 1; n <= 4; ++n) {
    const int numero = NumeroIniziale(celle.categoria[std::size_t(n)]);
    voci[std::size_t(n)] = CategoriaConNumero(TipiCategoriaDettaglio[n], numero, 1);
  }
  f.SelezionaCategorie(voci);
}

}  // namespace qo
