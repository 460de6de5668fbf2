/*
 * Turns one document into the fixed-width records of an EURITMO INVOIC, DESADV or ORDERS message
 * and writes them to disk. ImpostazioniEuritmoCorrenti gathers the settings, an EdiwComposizione
 * walks header and rows, and ScriviDocumentoEuritmo encodes the result as Windows-1252 lines,
 * appended to a common file or saved on its own. Line numbers, the first unit of measure and the
 * store codes already reported last for one composition. A fault in one record stops the whole
 * document before the disk is touched. CodiceFornitoreEdi must be set before
 * ScriviMessaggioEuritmo runs.
 */
#include "exchange/edi/euritmo_writer.h"

#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "exchange/edi/euritmo_fields.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/description_marks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"

#include <QFileInfo>

#include <array>
#include <cmath>

namespace qo {

int TipoMessaggioEdi = MessaggioInvoic;
QString CodiceFornitoreEdi;
// The value 2 makes ScriviMessaggioEuritmo skip the closing message; error messages still appear.
int ModoEsportazioneEdi = 0;

// Puts the three globals back to their defaults, so that the supplier code and mode of one export
// do not reach the next.
void AzzeraStatoEuritmo() {
  TipoMessaggioEdi = MessaggioInvoic;
  CodiceFornitoreEdi.clear();
  ModoEsportazioneEdi = 0;
}

namespace {

// The "$"-fields of a text, each trimmed; field n counts from 0, empty past the end.
QString EdiwCampo(const QStringList& campi, int n) {
  return n < campi.size() ? campi.at(n).trimmed() : QString();
}

// The same tolerance with which a U field turns a value into blanks: an amount treated as zero
// here would have been written blank there.
bool EdiwZero(double v) {
  return std::fabs(v) < 0.0000009;
}

// Year, month and day are zero-filled to 4, 2 and 2 digits: 5 March 2024 gives "20240305", the 8
// characters of the date fields.
QString EdiwData(int giorno, int mese, int anno) {
  return QStringLiteral("%1%2%3")
      .arg(anno, 4, 10, QLatin1Char('0'))
      .arg(mese, 2, 10, QLatin1Char('0'))
      .arg(giorno, 2, 10, QLatin1Char('0'));
}

// The sign of the stored value decides: a rate above 0 is "S", a nature code below 0 is "G",
// exactly 0 is "X". Compared without tolerance, as in DescrizioneIva().
QString EdiwCategoriaIva(double aliquota) {
  if (aliquota > 0) return QStringLiteral("S");
  if (aliquota < 0) return QStringLiteral("G");
  return QStringLiteral("X");
}

// The article of a row, as ArticoloDellaRiga finds it, without touching the row's cache.
ELEM* EdiwArticolo(const ARTC& riga) {
  if (ArchivioArticoli == nullptr) return nullptr;
  ELEM* e = riga.REC.CodArt.trimmed().isEmpty() ? nullptr : CercaArticoloCodice(riga.REC.CodArt, 1);
  // The description is tried only when the code found nothing and the setting allows it; a row
  // with neither gives null, which EdiwCampoArticolo accepts.
  if (e == nullptr && DecodificaPerDescrizioneOk && !riga.REC.DSCR.trimmed().isEmpty())
    e = CercaArticoloCodice(riga.REC.DSCR, 4);
  return e;
}

QString EdiwCampoArticolo(const ELEM* articolo, int numero) {
  // Without an article the field is empty, so a free-text row still gets its record, with blanks
  // in the article's places.
  if (articolo == nullptr) return QString();
  return TestoCampoElementoNum(ArchivioArticoli, articolo, numero).trimmed();
}

double EdiwNumero(const QString& testo) {
  return ConvertiReale(testo.trimmed(), 10);
}

// One run: the document, the settings and the state kept from the start of a file to its
// closing.
class EdiwComposizione {
 public:
  // doc, its header and imp are held by reference and must outlive the object. tipo indexes
  // corrispondenze, so it has to be in range already; ComponiMessaggioEuritmo sees to that.
  EdiwComposizione(const Documento& doc, int tipo, const ImpostazioniEuritmo& imp)
      : doc_(doc), t_(doc.Testata.REC), tipo_(tipo), imp_(imp) {
    // Each EDI datum read once, so that a bad correspondence field is reported once.
    for (int k = 1; k <= NumeroDatiEdi(tipo_); ++k)
      dati_[k] = DatoAggiuntivoEdi(t_, imp_.corrispondenze[tipo_], k);
  }

  // Call once per object: the result is moved out at the end, and the line counter and first unit
  // are not reset.
  MessaggioEuritmo Componi() {
    if (tipo_ == MessaggioDesadv)
      Desadv();
    else if (tipo_ == MessaggioOrders)
      Orders();
    else
      Invoic();
    return std::move(esito_);
  }

 private:
  // Datum k of the message kind, found through the correspondence table. A number past what
  // NumeroDatiEdi gives for the kind yields an empty text, so callers need no check.
  QString Dato(int k) const { return k >= 1 && k <= 10 ? dati_[k] : QString(); }
  // Not the same as Dato(6): this is answer 6 of the header read directly, without the
  // correspondence table. It holds the delivery destination, while Dato(6) is the bank account in
  // Pat().
  QString Dato6() const { return t_.RISPOSTE3[6].trimmed(); }
  QString DataDoc() const { return EdiwData(t_.DGG, t_.DMM, t_.DAA); }
  QString NumeroDoc() const { return NumeroDocStampa(t_); }

  // A faulty record is added too, so that composing goes on and one run reports the faults of the
  // whole document. ScriviDocumentoEuritmo then refuses the message.
  void Aggiungi(const RecordEuritmo& r) {
    if (!r.Integro()) esito_.difetti << r.Difetti();
    esito_.record << r.Testo();
  }

  QString Unita(const Rec_DettFatt2v& r) {
    QString u = UnitaMisuraEdi(r.UM3);
    // A quantity without a unit counts as pieces; with a zero quantity the unit stays blank.
    if (u.trimmed().isEmpty() && !EdiwZero(r.QTA1)) u = QStringLiteral("PCE");
    return u;
  }
  // Keeps the first unit that is not blank, for the closing CNT record of ORDERS and DESADV.
  // Later, different units do not change it.
  void NotaUnita(const QString& u) {
    if (primaUnita_.trimmed().isEmpty() && !u.trimmed().isEmpty()) primaUnita_ = u;
  }
  QString TipoLinea(const ARTC& riga) const {
    // Tested before the credit note, so a gift row stays "L03" in a credit note as well.
    if (RigaOmaggio(&riga)) return QStringLiteral("L03");
    return t_.NotaCreditoOk ? QStringLiteral("L02") : QStringLiteral("L01");
  }
  // The row's price passed through ScorporaPerc with the row's rate and the flag for prices that
  // include VAT. Row discounts are not in it: callers apply FattoreSconti themselves.
  double PrezzoLordo(const Rec_DettFatt2v& r) const {
    return ScorporaPerc(imp_.prezziIvaInclusa, r.IVA3, r.PRZ);
  }
  QString DescrizioneIva(double aliquota) const {
    if (aliquota == 0) return QStringLiteral("Esente");
    // A descrizioneIva function in the settings takes the place of the usual lookup; a rate of 0
    // reaches neither.
    return imp_.descrizioneIva ? imp_.descrizioneIva(aliquota) : DescrizioneAliquotaIva(aliquota);
  }
  // A VAT rate or nature code as stored: a nature code (below 0) has no rate, its category
  // "G" says it; the field stays blank rather than carry a sign it has no room for.
  static double AliquotaCampo(double aliquota) { return aliquota < 0 ? 0.0 : aliquota; }

  // Recognises an ordinary row whose description is a reference to a delivery note, and fills
  // numero and data from it. The caller may use the two only when this returns true.
  bool RigaRifDdt(const ARTC& riga, QString& numero, QString& data) const {
    if (TipoRigaVendita(&riga) != 0) return false;
    return LeggiRifDocumento(riga.REC.DSCR, true, true, data, numero) == 1;
  }

  // --- Records shared by the kinds.

  void Bgm(int lunghezza, const std::pair<QString, QString>& destinatario, const QString& tipo,
           bool dataZ) {
    // The first 158 characters are common to the kinds; the tail differs, and lunghezza must match
    // it: 10 blanks make 168 for INVOIC, 4 make 162 for DESADV, 4 blanks and three codes of 3 make
    // 171 for ORDERS.
    RecordEuritmo r("BGM", lunghezza);
    r.K(1, 3, QStringLiteral("BGM"))
        .A(4, 35, imp_.mittente.Edit_Edi_Mitt_1)
        .A(39, 4, QualificatoreMittenteEdi(imp_.mittente.QualificatoreMittente))
        .B(43, 14)
        .A(57, 35, destinatario.first)
        .A(92, 4, destinatario.second)
        .B(96, 14)
        .A(110, 6, tipo)
        .A(116, 35, NumeroDoc());
    if (dataZ)
      r.Z(151, 8, DataDoc());
    else
      r.A(151, 8, DataDoc());
    if (tipo_ == MessaggioInvoic) {
      r.B(159, 10);
    } else if (tipo_ == MessaggioDesadv) {
      r.B(159, 4);
    } else {
      r.B(159, 4);
      QStringList conferma;
      // Only an order response carries the three confirmation codes. With no datum 3 the default
      // "A$$" splits into "A" and two empty fields; for another type the list stays empty and the
      // three fields are blank.
      if (tipo == QStringLiteral("ORDRSP")) {
        QString d = Dato(3);
        if (d.trimmed().isEmpty()) d = QStringLiteral("A$$");
        conferma = d.split(u'$');
      }
      r.A(163, 3, EdiwCampo(conferma, 0))
          .A(166, 3, EdiwCampo(conferma, 1))
          .A(169, 3, EdiwCampo(conferma, 2));
    }
    Aggiungi(r);
  }

  // NAS of ORDERS (564) and INVOIC (676).
  void Nas(const QString& qualificatoreDefault, bool completo) {
    const DatiMittenteEdi& m = imp_.mittente;
    // The supplier code may bring its own qualifier after "$"; the default, "VA" for ORDERS and
    // "92" for INVOIC, serves when it does not.
    const auto [id, qual] = SeparaCodiceEdi(imp_.codiceFornitore, qualificatoreDefault);
    RecordEuritmo r("NAS", completo ? 676 : 564);
    r.K(1, 3, QStringLiteral("NAS"))
        .A(4, 17, id)
        .A(21, 3, qual)
        .A(24, 70, m.Edit_RAGSOCF)
        .A(94, 70, m.Edit_INDIRF)
        .A(164, 35, m.Edit_CITTAF)
        .A(199, 9, m.Edit_PROVF)
        .A(208, 9, m.Edit_CAPF)
        .A(217, 3, m.Edit_NAZIOF);
    // Both forms share positions 1 to 219. The short one ends with 345 blanks, 219 + 345 = 564;
    // the long one adds the company data and ends at 676.
    if (!completo) {
      r.B(220, 345);
    } else {
      r.A(220, 35, m.Edit_PIVANAZF)
          .A(255, 35, m.Edit_TRIBUNALE)
          .A(290, 35, m.Edit_LICIMPEXP)
          .A(325, 35, m.Edit_CCIAA)
          .A(360, 35, m.Edit_CAPSOC)
          .A(395, 35, m.Edit_CODFISC)
          .A(430, 35, m.Edit_PIVAINT)
          .A(465, 25, m.Edit_TELEFONO)
          .A(490, 25, m.Edit_TELEFAX)
          .A(515, 25, m.Edit_TELEX)
          .A(540, 70, m.Edit_EMAIL)
          .B(610, 67);
    }
    Aggiungi(r);
  }

  // The party fields of ORDERS' NAB and NAD, of INVOIC's NAD and of the LOC records, from
  // position 4.
  static void Parte17(RecordEuritmo& r, const ParteEdi& p) {
    // The caller must have written positions 1 to 3 and go on from 220: the eight widths add up to
    // 216, and 4 + 216 = 220.
    r.A(4, 17, p.identificativo)
        .A(21, 3, p.qualificatore)
        .A(24, 70, p.nome)
        .A(94, 70, p.indirizzo)
        .A(164, 35, p.citta)
        .A(199, 9, p.provincia)
        .A(208, 9, p.cap)
        .A(217, 3, p.nazione);
  }

  // The store code of a "PV.C." row: what follows the mark in the row's code, or the first
  // "|" field of the description when the code holds nothing more.
  static QString CodicePuntoVendita(const ARTC& riga) {
    // Blanks go first, so that the five characters of the mark can be skipped by count: "PV.C.
    // 0012" becomes "PV.C.0012" and then "0012".
    QString codice = riga.REC.CodArt;
    codice.remove(u' ');
    codice = codice.mid(5).trimmed();
    if (codice.isEmpty()) codice = riga.REC.DSCR.split(u'|').value(0).trimmed();
    return codice;
  }

  // LOC of a store row (ORDERS and DESADV).
  void Loc(const ARTC& riga, int tipoRiga) {
    std::optional<ParteEdi> p;
    // A row of type 1 gives only a code, looked up among the customers; a row of type 2 spells the
    // party out in its description, in fields split by "|".
    if (tipoRiga == 1) {
      p = PuntoVenditaDaAnagrafica(CodicePuntoVendita(riga), segnalati_);
    } else {
      const QStringList c = riga.REC.DSCR.split(u'|');
      ParteEdi q;
      const QString codice = EdiwCampo(c, 0);
      // n is the field where the name starts. With "0012$92|Name|Street" the first field holds
      // code and qualifier and the name is field 1; with "0012|92|Name|Street" the qualifier has a
      // field of its own and the name is field 2.
      int n = 1;
      if (codice.contains(u'$')) {
        std::tie(q.identificativo, q.qualificatore) = SeparaCodiceEdi(codice, QStringLiteral("VA"));
      } else {
        q.identificativo = codice;
        q.qualificatore = EdiwCampo(c, 1).toUpper();
        n = 2;
      }
      q.nome = EdiwCampo(c, n);
      q.indirizzo = EdiwCampo(c, n + 1);
      q.citta = EdiwCampo(c, n + 2);
      q.provincia = EdiwCampo(c, n + 3);
      q.cap = EdiwCampo(c, n + 4);
      q.nazione = EdiwCampo(c, n + 5);
      if (!q.identificativo.isEmpty()) p = q;
    }
    // Without a party there is no LOC, and the row's unit is not noted either, so it cannot become
    // the unit of the CNT record.
    if (!p) return;
    const QString u = Unita(riga.REC);
    NotaUnita(u);
    RecordEuritmo r("LOC", 237);
    r.K(1, 3, QStringLiteral("LOC"));
    Parte17(r, *p);
    r.U(220, 12, 3, riga.REC.QTA1).A(235, 3, u);
    Aggiungi(r);
  }

  // --- ORDERS.

  void Orders() {
    // Datum 2 may replace the message type; the value "ORDRSP" also makes Bgm() fill the
    // confirmation codes.
    QString tipoMsg = Dato(2).trimmed();
    if (tipoMsg.isEmpty()) tipoMsg = QStringLiteral("ORDERS");
    Bgm(171, SeparaCodiceEdi(Dato(1), QString()), tipoMsg, true);
    Nas(QStringLiteral("VA"), false);
    {
      // The buyer is the recipient of BGM again, from the same datum 1, but here a missing
      // qualifier becomes "VA", where BGM leaves it blank. Name and address stay blank.
      ParteEdi compratore;
      std::tie(compratore.identificativo, compratore.qualificatore) =
          SeparaCodiceEdi(Dato(1), QStringLiteral("VA"));
      RecordEuritmo r("NAB", 305);
      r.K(1, 3, QStringLiteral("NAB"))
          .A(4, 17, compratore.identificativo)
          .A(21, 3, compratore.qualificatore);
      r.B(24, 70).B(94, 70).B(164, 35).B(199, 9).B(208, 9).B(217, 3).B(220, 86);
      Aggiungi(r);
    }
    // Written only when answer 6 holds an identifier; name and address then come from the header's
    // delivery fields.
    if (const auto p = DestinazioneDaTestata(t_, Dato6())) {
      RecordEuritmo r("NAD", 305);
      r.K(1, 3, QStringLiteral("NAD"));
      Parte17(r, *p);
      r.B(220, 86);
      Aggiungi(r);
    }
    {
      QString d = Dato(4);
      if (d.trimmed().isEmpty()) d = QStringLiteral("069");
      const QStringList c = d.split(u'$');
      RecordEuritmo r("DTM", 38);
      r.K(1, 3, QStringLiteral("DTM")).A(4, 8, EdiwCampo(c, 0)).A(12, 4, EdiwCampo(c, 1));
      r.A(16, 3, EdiwCampo(c, 2)).B(19, 20);
      Aggiungi(r);
    }
    // Sums the LIN rows only: store rows and rows of type 3 leave the loop before the addition.
    double quantita = 0;
    for (const ARTC& riga : doc_.Righe) {
      const int tr = TipoRigaVendita(&riga);
      if (tr == 1 || tr == 2) {
        Loc(riga, tr);
        continue;
      }
      if (tr == 3) continue;
      const Rec_DettFatt2v& rec = riga.REC;
      const ELEM* art = EdiwArticolo(riga);
      const QString u = Unita(rec);
      NotaUnita(u);
      // ORDERS has no discount record, so the discounts are worked into the unit price: a price of
      // 10 with a factor of 0.9 is written as 9.
      const double netto = FattoreSconti(rec.SC1, rec.SC2, rec.SC_3) * PrezzoLordo(rec);
      RecordEuritmo r("LIN", 295);
      r.K(1, 3, QStringLiteral("LIN"))
          .N(4, 6, ++linea_)
          .A(10, 35, EdiwCampoArticolo(art, 2))
          .K(45, 3, QStringLiteral("EN"))
          .B(48, 35)
          .A(83, 35, rec.CodArt)
          .A(118, 35, EdiwCampoArticolo(art, 14))
          .A(153, 35, rec.DSCR)
          .B(188, 3)
          .U(191, 12, 3, rec.QTA1)
          .A(206, 3, u)
          .U(209, 12, 3, netto)
          .K(224, 3, QStringLiteral("AAA"))
          .A(227, 3, u)
          .U(230, 12, 3, EdiwNumero(EdiwCampoArticolo(art, 42)))
          .B(245, 51);
      Aggiungi(r);
      quantita += rec.QTA1;
    }
    // The total quantity goes out with the first unit met, even when the rows use several.
    RecordEuritmo r("CNT", 36);
    r.K(1, 3, QStringLiteral("CNT")).U(4, 12, 3, quantita).A(19, 3, primaUnita_).B(22, 15);
    Aggiungi(r);
  }

  // --- DESADV.

  void NadDesadv(const QString& ruolo, const ParteEdi& p) {
    // A party is left out only when both code and qualifier are blank. BY and IV get a default
    // qualifier, so they are written even without a code; DP, which has no default, disappears
    // when datum 3 is empty.
    if (p.identificativo.trimmed().isEmpty() && p.qualificatore.trimmed().isEmpty()) return;
    RecordEuritmo r("NAD", 326);
    r.K(1, 3, QStringLiteral("NAD"))
        .A(4, 3, ruolo)
        .A(7, 35, p.identificativo)
        .A(42, 3, p.qualificatore)
        .A(45, 70, p.nome)
        .A(115, 70, p.indirizzo)
        .A(185, 35, p.citta)
        .A(220, 9, p.provincia)
        .A(229, 9, p.cap)
        .A(238, 3, p.nazione)
        .B(241, 86);
    Aggiungi(r);
  }

  void Desadv() {
    Bgm(162, SeparaCodiceEdi(Dato(1), QStringLiteral("ZZ")), QStringLiteral("DESADV"), true);
    // Two DTM records with the same document date, told apart by their qualifier.
    for (const char* q : {"2", "95"}) {
      RecordEuritmo r("DTM", 44);
      r.K(1, 3, QStringLiteral("DTM")).A(4, 3, QString::fromLatin1(q)).A(7, 35, DataDoc());
      r.K(42, 3, QStringLiteral("102"));
      Aggiungi(r);
    }
    {
      RecordEuritmo r("RFF", 53);
      r.K(1, 3, QStringLiteral("RFF")).K(4, 3, QStringLiteral("AAS")).A(7, 35, NumeroDoc());
      r.A(42, 8, DataDoc()).B(50, 4);
      Aggiungi(r);
    }
    {
      // The order reference may be typed as "$" fields or as plain words; NormalizzaRifOrdine
      // brings both to type, number, date and a last text. With neither type nor number there is
      // no record.
      const QStringList c = NormalizzaRifOrdine(Dato(4)).split(u'$');
      if (!EdiwCampo(c, 0).isEmpty() || !EdiwCampo(c, 1).isEmpty()) {
        RecordEuritmo r("RFF", 53);
        r.K(1, 3, QStringLiteral("RFF")).A(4, 3, EdiwCampo(c, 0)).A(7, 35, EdiwCampo(c, 1));
        r.A(42, 8, EdiwCampo(c, 2)).A(50, 4, EdiwCampo(c, 3));
        Aggiungi(r);
      }
    }
    const DatiMittenteEdi& m = imp_.mittente;
    NadDesadv(
        QStringLiteral("SU"),
        {m.Edit_Edi_CodNad.trimmed(), QualificatoreCodNadEdi(m.QualificatoreCodNad), m.Edit_RAGSOCF,
         m.Edit_INDIRF, m.Edit_CITTAF, m.Edit_PROVF, m.Edit_CAPF, m.Edit_NAZIOF});
    // Listed in the order of ParteEdi's members. Code and qualifier stay empty here and are set on
    // the two copies, BY and IV, which share the customer's name and address.
    ParteEdi intestatario{QString(),      QString(),           NomeIntestatarioDoc(t_),
                          t_.DestFattInd, t_.DestFattCit,      t_.Prov,
                          t_.Cap,         QStringLiteral("IT")};
    ParteEdi by = intestatario;
    std::tie(by.identificativo, by.qualificatore) = SeparaCodiceEdi(Dato(2), QStringLiteral("VA"));
    NadDesadv(QStringLiteral("BY"), by);
    ParteEdi iv = intestatario;
    std::tie(iv.identificativo, iv.qualificatore) =
        SeparaCodiceEdi(imp_.codiceFornitore, QStringLiteral("92"));
    NadDesadv(QStringLiteral("IV"), iv);
    if (!Dato6().isEmpty())
      if (const auto p = DestinazioneDaTestata(t_, Dato6())) NadDesadv(QStringLiteral("UC"), *p);
    {
      // Datum 3 holds a whole party as eight "$" fields, in the order of ParteEdi's members: code,
      // qualifier, name, address, town, province, postcode, country.
      const QStringList c = Dato(3).split(u'$');
      NadDesadv(QStringLiteral("DP"),
                {EdiwCampo(c, 0), EdiwCampo(c, 1), EdiwCampo(c, 2), EdiwCampo(c, 3),
                 EdiwCampo(c, 4), EdiwCampo(c, 5), EdiwCampo(c, 6), EdiwCampo(c, 7)});
    }
    double colli = 0;
    for (const ARTC& riga : doc_.Righe) {
      // Added before the row kinds are told apart, so packages on store and reference rows count
      // too. Moving it below a continue would lower the total in CNT.
      colli += riga.REC.Ncolli;
      const int tr = TipoRigaVendita(&riga);
      if (tr == 1 || tr == 2) {
        Loc(riga, tr);
        continue;
      }
      QString numero, data;
      // Rows of type 3 and delivery note references get no line, and so use up no line number.
      if (tr == 3 || RigaRifDdt(riga, numero, data)) continue;
      const Rec_DettFatt2v& rec = riga.REC;
      const ELEM* art = EdiwArticolo(riga);
      const QString u = Unita(rec);
      NotaUnita(u);
      // Kept in n because the IMB and CCI records below repeat the number to tie themselves to
      // this LIN.
      const long long n = ++linea_;
      RecordEuritmo r("LIN", 235);
      r.K(1, 3, QStringLiteral("LIN"))
          .N(4, 6, n)
          .A(10, 35, EdiwCampoArticolo(art, 2))
          .K(45, 3, QStringLiteral("EN"))
          .B(48, 35)
          .A(83, 35, rec.CodArt)
          .A(118, 35, EdiwCampoArticolo(art, 14))
          .A(153, 35, rec.DSCR)
          .U(188, 12, 3, rec.QTA1)
          .A(203, 3, u)
          .U(206, 12, 3, EdiwNumero(EdiwCampoArticolo(art, 42)))
          .A(221, 3, u)
          .A(224, 3, TipoLinea(riga))
          .B(227, 3)
          .K(230, 6, QStringLiteral("000000"));
      Aggiungi(r);
      // The price as stored, without PrezzoLordo() or discounts; a row with no price gets no MOA.
      if (!EdiwZero(rec.PRZ)) {
        RecordEuritmo moa("MOA", 27);
        moa.K(1, 3, QStringLiteral("MOA")).K(4, 3, QStringLiteral("146")).U(7, 15, 3, rec.PRZ);
        moa.K(25, 3, QStringLiteral("EUR"));
        Aggiungi(moa);
      }
      // IMB and CCI depend on two article fields, 63 and 56: an empty one, or a row without an
      // article, leaves its record out.
      const QString lotto = EdiwCampoArticolo(art, 63);
      if (!lotto.isEmpty()) {
        RecordEuritmo imb("IMB", 115);
        imb.K(1, 3, QStringLiteral("IMB"))
            .N(4, 6, n)
            .A(10, 35, EdiwCampoArticolo(art, 2))
            .K(45, 3, QStringLiteral("EN"))
            .A(48, 35, lotto)
            .U(83, 12, 3, rec.QTA1)
            .A(98, 3, u)
            .B(101, 15);
        Aggiungi(imb);
      }
      const QString scadenza = EdiwCampoArticolo(art, 56);
      if (!scadenza.isEmpty()) {
        RecordEuritmo cci("CCI", 63);
        cci.K(1, 3, QStringLiteral("CCI")).N(4, 6, n).K(10, 10, QStringLiteral("17"));
        cci.A(20, 35, scadenza).B(55, 9);
        Aggiungi(cci);
      }
    }
    // Unlike in ORDERS, the count here is of packages and not of quantities, and a zero total
    // writes no record.
    if (!EdiwZero(colli)) {
      RecordEuritmo r("CNT", 24);
      r.K(1, 3, QStringLiteral("CNT")).K(4, 3, QStringLiteral("11")).U(7, 12, 3, colli);
      r.A(22, 3, primaUnita_);
      Aggiungi(r);
    }
  }

  // --- INVOIC.

  void Invoic() {
    // The calls below fix the order of the records: header and parties, due dates, rows, note,
    // charges, VAT, totals. Moving a call changes the order of the message.
    Bgm(168, SeparaCodiceEdi(Dato(9), QString()),
        t_.NotaCreditoOk ? QStringLiteral("NOTACC") : QStringLiteral("INVOIC"), false);
    Nas(QStringLiteral("92"), true);
    {
      // The VAT number appears twice, as the party's code in 17 characters and again at 220 in a
      // field of 35.
      RecordEuritmo r("NAI", 324);
      r.K(1, 3, QStringLiteral("NAI"))
          .A(4, 17, t_.PartitaIva)
          .K(21, 3, QStringLiteral("VA"))
          .A(24, 70, NomeIntestatarioDoc(t_))
          .A(94, 70, t_.DestFattInd)
          .A(164, 35, t_.DestFattCit)
          .A(199, 9, t_.Prov)
          .A(208, 9, t_.Cap)
          .K(217, 3, QStringLiteral("IT"))
          .A(220, 35, t_.PartitaIva)
          .B(255, 35)
          .A(290, 35, t_.CodiceFisc);
      Aggiungi(r);
    }
    {
      // Written even when datum 3 is empty; its text is then 350 blanks.
      RecordEuritmo r("FTX", 356);
      r.K(1, 3, QStringLiteral("FTX")).K(4, 3, QStringLiteral("EUR")).A(7, 350, Dato(3));
      Aggiungi(r);
    }
    Pat();
    Righe();
    const QString notaConai = Dato(8).trimmed();
    if (!notaConai.isEmpty()) {
      // Only letters and digits are compared, in capitals, so that a note with "Co.N.A.I." is
      // recognised as "CONAI". The record itself carries the note as typed.
      QString lettere;
      for (QChar c : notaConai)
        if (c.isLetterOrNumber()) lettere += c.toUpper();
      RecordEuritmo r("FTT", 356);
      r.K(1, 3, QStringLiteral("FTT"))
          .A(4, 3,
             lettere.contains(QStringLiteral("CONAI")) ? QStringLiteral("AAI")
                                                       : QStringLiteral("ZZZ"))
          .A(7, 350, notaConai);
      Aggiungi(r);
    }
    Alt();
    Iva();
    {
      RecordEuritmo r("TMA", 233);
      // The first amount adds the advances back to the invoice total, while the sixth is the total
      // as it stands: 900 due after 100 of advances gives 1000, and 900 at position 84.
      r.K(1, 3, QStringLiteral("TMA"))
          .S(4, 12, 3, t_.TOT_FATTURA + t_.TotaleAcconti)
          .S(20, 12, 3, t_.TOT_IMPOSTA)
          .S(36, 12, 3, t_.TOT_IMPONIBILE)
          .S(52, 12, 3, t_.TotaleMerce)
          .S(68, 12, 3, t_.TotaleAcconti)
          .S(84, 12, 3, t_.TOT_FATTURA)
          .K(100, 3, QStringLiteral("EUR"))
          .B(103, 96)
          .B(199, 19)
          .S(218, 12, 3, t_.TotaleRitAcc);
      Aggiungi(r);
    }
  }

  void Pat() {
    // The list is a count followed by pairs of date and amount: in "2|date|amount|date|amount"
    // pair i, counted from 0, has its date at 1 + 2i and its amount at 2 + 2i.
    const QStringList c = t_.sScadDoc.split(u'|');
    const int n = ConvertiIntero(EdiwCampo(c, 0));
    QString conto = Dato(6);
    conto.remove(u' ');
    // A text longer than 24 characters is taken as an IBAN: the Italian one has 27, and its last
    // 12 are the account number. ABI and CAB come from data 4 and 5 and not from here.
    if (conto.size() > 24) conto = conto.right(12);
    QString abi = Dato(4), cab = Dato(5);
    abi.remove(u' ');
    cab.remove(u' ');
    const QString mezzo = Dato(7).trimmed();
    // A count larger than the due dates the list holds writes only those present.
    for (int i = 0; i < n && 1 + 2 * i < c.size(); ++i) {
      // One record per due date. The bank's ABI, CAB and account stand in adjacent fields with "-"
      // between them, and the dashes are written even when the three are empty.
      RecordEuritmo r("PAT", 198);
      r.K(1, 3, QStringLiteral("PAT"))
          .K(4, 3, QStringLiteral("10E"))
          .Z(7, 8, DataInAAAAMMGG(EdiwCampo(c, 1 + 2 * i)))
          .K(15, 3, QStringLiteral("5"))
          .B(18, 3)
          .K(21, 3, QStringLiteral("D"))
          .B(24, 3)
          .S(27, 12, 3, EdiwNumero(EdiwCampo(c, 2 + 2 * i)))
          .K(43, 3, QStringLiteral("EUR"))
          .B(46, 7)
          .A(53, 35, Dato(1))
          .A(88, 5, abi)
          .K(93, 1, QStringLiteral("-"))
          .A(94, 5, cab)
          .K(99, 1, QStringLiteral("-"))
          .A(100, 23, conto)
          .A(123, 35, Dato(2))
          .B(158, 35)
          .A(193, 3, mezzo == QStringLiteral("10") ? QStringLiteral("1") : QStringLiteral("35"))
          .A(196, 3, mezzo);
      Aggiungi(r);
    }
  }

  void Righe() {
    // testoPV says which store the next item row belongs to. When answer 6 is filled it wins for
    // the whole invoice; otherwise delivery note rows set it as the loop meets them.
    QString testoPV = Dato6();
    const bool dato6 = !testoPV.isEmpty();
    QString rifNumero, rifData;
    QStringList rifPendente;
    bool pendente = false;
    const QStringList ordine = NormalizzaRifOrdine(Dato(10)).split(u'$');
    QString ordNumero, ordData;
    // Only a reference of type "ON" or "VN" gives the order number and date; with another type
    // both stay blank in the NAD records.
    if (EdiwCampo(ordine, 0) == QStringLiteral("ON") ||
        EdiwCampo(ordine, 0) == QStringLiteral("VN")) {
      ordNumero = EdiwCampo(ordine, 1);
      ordData = EdiwCampo(ordine, 2);
    }
    for (const ARTC& riga : doc_.Righe) {
      const int tr = TipoRigaVendita(&riga);
      if (tr == 1 || tr == 2) continue;
      if (tr == 3) {
        // Held back until the next item row, whose DES record it follows as RFN. A second such row
        // before an item replaces the first.
        rifPendente = riga.REC.DSCR.split(u'|');
        pendente = true;
        continue;
      }
      QString numero, data;
      if (RigaRifDdt(riga, numero, data)) {
        // The number and date hold for the item rows that follow, until the next reference row
        // replaces them.
        rifNumero = numero;
        const qsizetype pv = data.indexOf(QStringLiteral("PV"), 0, Qt::CaseInsensitive);
        // The date text may end with the store: "05/03/2024 PV 0012" gives store "0012", and the
        // text is cut before "PV" so that only the date is converted. A reference without "PV"
        // keeps the store found earlier.
        if (pv >= 0) {
          if (!dato6) testoPV = data.mid(pv + 2).trimmed().left(60);
          data = data.left(pv);
        }
        rifData = DataInAAAAMMGG(data.trimmed());
        continue;
      }
      const Rec_DettFatt2v& rec = riga.REC;
      const ELEM* art = EdiwArticolo(riga);
      const QString u = Unita(rec);
      NotaUnita(u);
      // The price is rounded before it is multiplied, so that the amount in DET equals the written
      // price times the quantity.
      const double prezzo = ArrotondaPerCodice(imp_.formatoPrezzo, false, PrezzoLordo(rec));
      const double importo = prezzo * rec.QTA1;
      const double fattore = FattoreSconti(rec.SC1, rec.SC2, rec.SC_3);
      // DET carries the amount before discount, TAX the tax after it. Price 10, quantity 3, factor
      // 0.9 and rate 22: the amount is 30, the tax 0.9 * 30 * 22 / 100 = 5.94, provided
      // NormalizzaPerc leaves 22 as it is.
      const double ivaRiga = fattore * importo * NormalizzaPerc(rec.IVA3) / 100.0;
      {
        // The quantity is written twice, at 165 and at 184, each time with the unit; the amount at
        // 266 is before the row's discounts, which ALD gives separately.
        RecordEuritmo r("DET", 312);
        r.K(1, 3, QStringLiteral("DET"))
            .N(4, 6, ++linea_)
            .B(10, 9)
            .A(19, 35, EdiwCampoArticolo(art, 2))
            .K(54, 3, QStringLiteral("EN"))
            .B(57, 35)
            .A(92, 35, rec.CodArt)
            .A(127, 35, EdiwCampoArticolo(art, 14))
            .A(162, 3, TipoLinea(riga))
            .S(165, 12, 3, rec.QTA1)
            .A(181, 3, u)
            .S(184, 12, 3, rec.QTA1)
            .A(200, 3, u)
            .S(203, 12, 3, EdiwNumero(EdiwCampoArticolo(art, 42)))
            .A(219, 3, u)
            .S(222, 12, 3, prezzo)
            .K(238, 3, QStringLiteral("AAA"))
            .A(241, 3, u)
            .B(244, 22)
            .S(266, 12, 3, importo)
            .K(282, 3, QStringLiteral("EUR"))
            .B(285, 28);
        Aggiungi(r);
      }
      {
        RecordEuritmo r("DES", 178);
        r.K(1, 3, QStringLiteral("DES")).A(4, 175, rec.DSCR);
        Aggiungi(r);
      }
      if (pendente) {
        // Fields 0, 1 and 2 of the held row become the type, the number and the date. The flag is
        // cleared afterwards, so the reference goes with one item only.
        RecordEuritmo r("RFN", 49);
        r.K(1, 3, QStringLiteral("RFN")).A(4, 3, EdiwCampo(rifPendente, 0));
        r.A(7, 35, EdiwCampo(rifPendente, 1)).Z(42, 8, EdiwCampo(rifPendente, 2));
        Aggiungi(r);
        pendente = false;
      }
      {
        RecordEuritmo r("TAX", 67);
        r.K(1, 3, QStringLiteral("TAX"))
            .K(4, 3, QStringLiteral("VAT"))
            .A(7, 35, DescrizioneIva(rec.IVA3))
            .A(42, 3, EdiwCategoriaIva(rec.IVA3))
            .U(45, 3, 4, AliquotaCampo(rec.IVA3))
            .S(52, 12, 3, ivaRiga);
        Aggiungi(r);
      }
      // A factor below 1 is a discount, "A", one above 1 a surcharge, "C"; the sign is carried by
      // that letter, so the values are absolute. With a factor of 0.9 and an amount of 30, ALD
      // shows 3 and 10 percent.
      if (std::fabs(fattore - 1.0) > 0.0000009) {
        const double sconto = std::fabs(1.0 - fattore);
        RecordEuritmo r("ALD", 76);
        r.K(1, 3, QStringLiteral("ALD"))
            .A(4, 3, fattore < 1 ? QStringLiteral("A") : QStringLiteral("C"))
            .B(7, 38)
            .K(45, 6, QStringLiteral("TD"))
            .S(51, 12, 3, importo * sconto)
            .U(67, 3, 4, sconto * 100.0)
            .B(74, 3);
        Aggiungi(r);
      }
      if (!testoPV.isEmpty()) {
        // The customer search is repeated for each item row of a store; segnalati_ keeps a code
        // that is not found from showing its message again on each of them.
        const std::optional<ParteEdi> p = dato6 ? DestinazioneDaTestata(t_, testoPV)
                                                : PuntoVenditaDaAnagrafica(testoPV, segnalati_);
        if (p) {
          RecordEuritmo r("NAD", 305);
          r.K(1, 3, QStringLiteral("NAD"));
          ParteEdi q = *p;
          if (q.qualificatore.isEmpty()) q.qualificatore = QStringLiteral("92");
          Parte17(r, q);
          // The reference and order data complete the record from position 220, where Parte17
          // stops.
          r.A(220, 35, rifNumero).A(255, 8, rifData).A(263, 35, ordNumero).A(298, 8, ordData);
          Aggiungi(r);
        }
        // A destination from the header goes with the first item row alone. A store from a
        // reference row is kept, and its NAD is repeated for the rows after it.
        if (dato6) testoPV.clear();
      }
    }
  }

  void RigaAlt(const QString& indicatore, const QString& descrizione, const QString& codice,
               double importo, double percentuale) {
    // Common form of the charges and discounts at document level: indicatore is "C" for a charge
    // and "A" for a discount. A zero amount or percentage is left blank by its field.
    RecordEuritmo r("ALT", 73);
    r.K(1, 3, QStringLiteral("ALT"))
        .A(4, 3, indicatore)
        .A(7, 35, descrizione)
        .K(42, 3, QStringLiteral("000"))
        .A(45, 6, codice)
        .S(51, 12, 3, importo)
        .U(67, 3, 4, percentuale);
    Aggiungi(r);
  }

  void Alt() {
    const QString& e = imp_.etichetteSpese;
    const bool conai = imp_.contributoConai;
    // Each entry is written only when its value is not zero, so a document without charges or
    // discounts has no ALT at all.
    if (!EdiwZero(t_.TotTrasportoDoc))
      RigaAlt(QStringLiteral("C"), NomeSpesaEdi(e, 1, conai), QStringLiteral("FG"),
              t_.TotTrasportoDoc, 0);
    if (!EdiwZero(t_.SPEVARIE))
      RigaAlt(QStringLiteral("C"), NomeSpesaEdi(e, 2, conai),
              conai ? QStringLiteral("VEJ") : QStringLiteral("SER"), t_.SPEVARIE, 0);
    if (!EdiwZero(t_.SPEBOLLI))
      RigaAlt(QStringLiteral("C"), NomeSpesaEdi(e, 3, conai), QStringLiteral("FI"), t_.SPEBOLLI, 0);
    // Needs the amount and the percentage, as does the contribution below: with one of them at
    // zero no record is written.
    if (!EdiwZero(t_.TotaleRitAcc) && !EdiwZero(t_.PercRitAcc))
      RigaAlt(QStringLiteral("C"), NomeSpesaEdi(e, 4, conai), QStringLiteral("X13"),
              t_.TotaleRitAcc, t_.PercRitAcc);
    if (!EdiwZero(t_.TotaleContrb) && !EdiwZero(t_.PercContrb3))
      RigaAlt(QStringLiteral("C"), NomeSpesaEdi(e, 5, conai), QString(), t_.TotaleContrb,
              std::fabs(t_.PercContrb3));
    if (!EdiwZero(t_.ScontoPercAgg))
      RigaAlt(QStringLiteral("A"), QStringLiteral("Sconto Aggiuntivo"), QStringLiteral("TD"), 0,
              t_.ScontoPercAgg);
    // Header discounts are declared here only when the setting says so, and as one percentage.
    if (imp_.scontiTestataSommati && !EdiwZero(t_.ScontoPerc1 + t_.SCONTO2PERC + t_.SCONTO3PERC)) {
      // Taken from the combined factor and not from the sum of the three: a factor of 0.855 gives
      // 14.5.
      const double perc =
          (1.0 - FattoreSconti(t_.ScontoPerc1, t_.SCONTO2PERC, t_.SCONTO3PERC)) * 100.0;
      if (!EdiwZero(perc))
        RigaAlt(QStringLiteral("A"), QStringLiteral("Sconto incondizionato"), QStringLiteral("DI"),
                0, perc);
    }
  }

  void Iva() {
    bool scritto = false;
    for (int s = 1; s <= 4; ++s) {
      const double aliquota = t_.ALQ_IVA[s];
      const double imponibile = t_.TOTALI_IMP[s];
      // A slot with neither rate nor amount is skipped, except the fourth when nothing has been
      // written yet: the message thus has at least one IVA record. A zero rate with an amount is
      // kept, as exempt goods.
      if (EdiwZero(aliquota) && EdiwZero(imponibile) && !(s == 4 && !scritto)) continue;
      // The tax is worked out again from the slot's taxable amount and rounded with the format for
      // amounts: 22 percent of 150 is 33.
      const double iva = ArrotondaPerCodice(imp_.codFormatoImporti, false,
                                            NormalizzaPerc(aliquota) * imponibile / 100.0);
      RecordEuritmo r("IVA", 83);
      r.K(1, 3, QStringLiteral("IVA"))
          .K(4, 3, QStringLiteral("VAT"))
          .A(7, 35, DescrizioneIva(aliquota))
          .A(42, 3, EdiwCategoriaIva(aliquota))
          .U(45, 3, 4, AliquotaCampo(aliquota))
          .S(52, 12, 3, imponibile)
          .S(68, 12, 3, iva);
      Aggiungi(r);
      scritto = true;
    }
  }

  // References to the caller's data, valid only while the caller keeps the document and settings
  // alive.
  const Documento& doc_;
  const Rec_TestFatt2v& t_;
  int tipo_;
  const ImpostazioniEuritmo& imp_;
  MessaggioEuritmo esito_;
  // Raised before use, so the first row has number 1; it runs through the message without
  // restarting at a new store.
  long long linea_ = 0;
  QString primaUnita_;
  QStringList segnalati_;
  // Used from 1 to 10, as the data are numbered; element 0 stays empty.
  std::array<QString, 11> dati_;
};

}  // namespace

// Splits "code$qualifier": "0012$va" gives "0012" and "VA". Without "$", or with nothing after it,
// the default is returned as passed in, so a caller that passes an empty one may get an empty
// qualifier.
std::pair<QString, QString> SeparaCodiceEdi(const QString& testo,
                                            const QString& qualificatoreDefault) {
  const qsizetype d = testo.indexOf(u'$');
  if (d < 0) return {testo.trimmed(), qualificatoreDefault};
  QString q = testo.mid(d + 1).trimmed().toUpper();
  if (q.isEmpty()) q = qualificatoreDefault;
  return {testo.left(d).trimmed(), q};
}

// Compared trimmed and in capitals, so " kg " gives "KGM". A unit not in the table comes back in
// capitals, and the record's field cuts it to 3 characters.
QString UnitaMisuraEdi(const QString& unita) {
  const QString u = unita.trimmed().toUpper();
  static const std::pair<const char*, const char*> tabella[] = {
      {"PZ", "PCE"}, {"KG", "KGM"}, {"M", "MTR"}, {"ML", "MTR"}, {"MT", "MTR"},
      {"MQ", "MTK"}, {"M2", "MTK"}, {"L", "LTR"}, {"LT", "LTR"}, {"CM", "CMT"},
      {"G", "GRM"},  {"MM", "MLT"}, {"%", "P1"},  {"HL", "HLT"}};
  for (const auto& [programma, edi] : tabella)
    if (u == QLatin1String(programma)) return QString::fromLatin1(edi);
  return u;
}

// Field k of the correspondence text holds the number of a header answer: with "12" there, the
// datum is RISPOSTE3[12]. An empty field, or a number outside 1 to 33, gives an empty datum.
QString DatoAggiuntivoEdi(const Rec_TestFatt2v& testata, const QString& corrispondenze, int k) {
  const QString campo = EstraiCampoN(corrispondenze, k).trimmed();
  if (campo.isEmpty()) return QString();
  const int n = ConvertiInteroAvvisa(campo);
  if (n < 1 || n > 33) return QString();
  return testata.RISPOSTE3[n];
}

// Turns "123 05/03/2024 note" into "ON$123$", the date in year-month-day form, "$" and "note". A
// text with "$" is taken as already split, and one lacking a blank or a slash is returned
// unchanged, so an empty datum stays empty.
QString NormalizzaRifOrdine(const QString& riferimento) {
  if (riferimento.contains(u'$') || !riferimento.contains(u' ') || !riferimento.contains(u'/'))
    return riferimento;
  const QStringList parti = riferimento.simplified().split(u' ');
  return QStringLiteral("ON$") + parti.value(0) + u'$' + DataInAAAAMMGG(parti.value(1)) + u'$' +
         parti.mid(2).join(u' ');
}

// A label set by the user wins; the built-in names serve for the empty ones. Only charge 2 changes
// name with contributoConai, in step with the code Alt() chooses for it.
QString NomeSpesaEdi(const QString& etichette, int k, bool contributoConai) {
  const QString n = EstraiCampoN(etichette, k).trimmed();
  if (!n.isEmpty()) return n;
  switch (k) {
    case 1:
      return QStringLiteral("Trasporto");
    case 2:
      return contributoConai ? QStringLiteral("Contr. CONAI") : QStringLiteral("Spese Varie");
    case 3:
      return QStringLiteral("Spese bolli");
    case 4:
      return QStringLiteral("Ritenuta d'Acc.");
    case 5:
      return QStringLiteral("Contributi");
    default:
      return QString();
  }
}

// Builds the delivery party from the identifier in testo and the header's delivery address. The
// town line is taken apart: "20100 Milano (MI)" gives postcode 20100, town Milano and province MI,
// and text after the bracket is the country. With no identifier there is no party.
std::optional<ParteEdi> DestinazioneDaTestata(const Rec_TestFatt2v& testata, const QString& testo) {
  ParteEdi p;
  std::tie(p.identificativo, p.qualificatore) = SeparaCodiceEdi(testo, QStringLiteral("92"));
  if (p.identificativo.isEmpty()) return std::nullopt;
  p.nome = testata.DestMercNom.trimmed();
  p.indirizzo = testata.DestMercInd.trimmed();
  QString citta = testata.DestMercCit.trimmed();
  const qsizetype blank = citta.indexOf(u' ');
  const QString primo = blank < 0 ? citta : citta.left(blank);
  // The first word is a postcode only if it consists of digits alone; otherwise it stays part of
  // the town's name.
  bool cifre = !primo.isEmpty();
  for (QChar c : primo)
    if (!c.isDigit()) cifre = false;
  if (cifre) {
    p.cap = primo;
    citta = blank < 0 ? QString() : citta.mid(blank + 1).trimmed();
  }
  const qsizetype aperta = citta.indexOf(u'(');
  const qsizetype chiusa = aperta < 0 ? -1 : citta.indexOf(u')', aperta);
  // Both brackets are needed, in this order; failing that, the whole remaining text is the town.
  if (aperta >= 0 && chiusa > aperta) {
    p.provincia = citta.mid(aperta + 1, chiusa - aperta - 1).trimmed();
    p.nazione = citta.mid(chiusa + 1).trimmed();
    p.citta = citta.left(aperta).trimmed();
  } else {
    p.citta = citta;
  }
  if (p.nazione.isEmpty()) p.nazione = QStringLiteral("IT");
  return p;
}

std::optional<ParteEdi> PuntoVenditaDaAnagrafica(const QString& codice, QStringList& segnalati) {
  const QString c = codice.trimmed();
  ELEM* e = nullptr;
  if (ArchivioClienti != nullptr && !c.isEmpty()) {
    // The result is read back from the archive's PElemtr, so no other search may come between the
    // two lines. With an empty code or no archive the search is skipped and the code counts as not
    // found.
    CercaElementoPerCampo(ArchivioClienti, c, 56);
    e = ArchivioClienti->PElemtr;
  }
  if (e == nullptr) {
    // segnalati belongs to the caller and must last for the whole message, or the same missing
    // store would be reported again.
    if (!segnalati.contains(c, Qt::CaseInsensitive)) {
      segnalati << c;
      MostraErrore(QStringLiteral("Punto Vendita (PV=\"") + c +
                   QStringLiteral("\") non trovato nell'anagrafica Clienti"));
    }
    return std::nullopt;
  }
  auto campo = [&](int n) { return TestoCampoElementoNum(ArchivioClienti, e, n).trimmed(); };
  ParteEdi p;
  // Field 56 of the customer, the one searched, may itself hold "code$qualifier"; "92" is used
  // when there is no qualifier.
  std::tie(p.identificativo, p.qualificatore) = SeparaCodiceEdi(campo(56), QStringLiteral("92"));
  if (p.identificativo.isEmpty()) return std::nullopt;
  p.nome = (campo(1) + u' ' + campo(2)).trimmed();
  p.indirizzo = campo(3);
  p.citta = campo(4);
  p.provincia = campo(5);
  p.cap = campo(6);
  p.nazione = campo(50);
  if (p.nazione.isEmpty()) p.nazione = QStringLiteral("IT");
  return p;
}

// Used only for the file name; document types not listed share "PRE".
QString SiglaTipoEdi(int tipo) {
  switch (tipo) {
    case 1:
    case 30:
      return QStringLiteral("FAT");
    case 2:
      return QStringLiteral("DDT");
    case 3:
      return QStringLiteral("ORC");
    case 5:
      return QStringLiteral("FTF");
    case 6:
      return QStringLiteral("DTF");
    case 7:
      return QStringLiteral("ORF");
    default:
      return QStringLiteral("PRE");
  }
}

// Takes the settings out of the globals in one go, so that composing depends on imp alone for them
// and a caller can pass its own. The correspondences are loaded for the three kinds, and
// descrizioneIva is not set here.
ImpostazioniEuritmo ImpostazioniEuritmoCorrenti(const Documento& doc) {
  ImpostazioniEuritmo imp;
  imp.mittente = CaricaMittenteEdi(PercorsoMittenteEdi()).mittente;
  for (int t = 0; t < 3; ++t) imp.corrispondenze[t] = CorrispondenzeEdi(t);
  imp.codiceFornitore = CodiceFornitoreEdi;
  imp.etichetteSpese = DocDiVendita(doc.Tipo) ? EtichetteSpeseVendite : EtichetteSpeseAcquisti;
  imp.contributoConai = ContributoConaiAttivo();
  imp.prezziIvaInclusa = PrezziIvaInclusa(doc.Tipo);
  imp.formatoPrezzo = FormatoPrezzo(doc.Tipo);
  imp.codFormatoImporti = CodFormatoImporti;
  imp.scontiTestataSommati = ScontiTestataSommatiOk;
  return imp;
}

MessaggioEuritmo ComponiMessaggioEuritmo(const Documento& doc, int tipo,
                                         const ImpostazioniEuritmo& imp) {
  // An unknown kind becomes INVOIC before it is used as an index into corrispondenze.
  if (tipo < MessaggioInvoic || tipo > MessaggioOrders) tipo = MessaggioInvoic;
  return EdiwComposizione(doc, tipo, imp).Componi();
}

QString NomeFileEuritmo(const Documento& doc, int tipo) {
  QString nome;
  // With the common file the name depends on the kind and at most the layout number, so successive
  // documents meet in the same file; otherwise number, year and customer make a name for each
  // document.
  if (FilconadUnicoOk) {
    nome = tipo == MessaggioDesadv   ? QStringLiteral("EDI_DESADV")
           : tipo == MessaggioOrders ? QStringLiteral("EDI_ORDERS")
                                     : QStringLiteral("EDI_INVOIC");
    if (!PiuCodiciFornitoreOk) nome += u'-' + QString::number(TipoTracciatoFilconad);
  } else {
    const Rec_TestFatt2v& t = doc.Testata.REC;
    // The year falls back to that of the document's date when Anno is 0, and the number is filled
    // with blanks to 5 characters.
    nome = PrefissoPdfExport + u' ' + SiglaTipoEdi(doc.Tipo) + u'_' +
           QString::number(doc.Anno != 0 ? doc.Anno : t.DAA) + u'_' +
           LetteraBollettario(doc.Bollettario) + u'_' + NumeroDocStampa(t).rightJustified(5, u' ');
    if (!SuffissoFileEdi.trimmed().isEmpty()) nome += u' ' + SuffissoFileEdi;
    nome += u'_' + t.DestFattNom1;
    // Run last, because the suffix and the customer's name come from typed text.
    nome = SoloStampabili(nome);
  }
  nome += u'.';
  if (EstensioneTxtFilconadOk) nome += QStringLiteral("txt");
  return PercorsoCompleto(CartellaUscitaDocumenti(), nome);
}

bool ScriviDocumentoEuritmo(const Documento& doc, int tipo, const ImpostazioniEuritmo& imp,
                            bool silenzioso) {
  const MessaggioEuritmo m = ComponiMessaggioEuritmo(doc, tipo, imp);
  // Checked before a name or folder is touched: with one fault the file on disk stays as it was,
  // and the message lists the faults.
  if (!m.difetti.isEmpty()) {
    MostraErrore(QStringLiteral("Esportazione Euritmo del documento N. ") +
                 NumeroDocStampa(doc.Testata.REC) + QStringLiteral(" non eseguita: ") +
                 m.difetti.join(QStringLiteral("; ")));
    return false;
  }
  QByteArray dati;
  dati.reserve(m.record.size() * 200);
  for (const QString& r : m.record) {
    // One byte per character keeps the positions true in the file; TestoCampoEuritmo has already
    // replaced what the code page cannot hold.
    dati += platform::AWindows1252(r);
    dati += "\r\n";
  }
  const QString percorso = NomeFileEuritmo(doc, tipo);
  bool scritto = false;
  QString errore;
  // The output folder of a new data folder may not be there yet.
  const QString cartella = QFileInfo(percorso).absolutePath();
  if (!QFileInfo(platform::TrovaPercorso(cartella)).isDir() &&
      !platform::CreaCartella(cartella, &errore)) {
    MostraErrore(QStringLiteral("Scrittura su ") + percorso + QStringLiteral("\r\n") + errore);
    return false;
  }
  // The first document of a common file finds none and goes through the other branch, which
  // creates it.
  if (FilconadUnicoOk && platform::EsisteFile(percorso)) {
    // One write at the end; a failed write is cut back, so the file never keeps half a
    // document. The common file is never created again over the documents it holds: a
    // failed append is reported as such.
    const qint64 prima = QFileInfo(platform::TrovaPercorso(percorso)).size();
    scritto = platform::AccodaAFile(percorso, dati);
    if (!scritto) {
      // The I/O result is read before the file is cut back, since that is a further file operation
      // and could replace it.
      errore = platform::TestoCodiceIO(platform::RisultatoIOPendente());
      platform::RidimensionaFile(percorso, prima);
    }
  } else {
    // Saves the whole file, with up to three attempts; the text of a failure is shown only if the
    // last one fails too.
    for (int tentativo = 0; !scritto && tentativo < 3; ++tentativo)
      scritto = platform::SalvaFileIntero(percorso, dati, &errore);
  }
  if (!scritto) {
    MostraErrore(QStringLiteral("Scrittura su ") + percorso +
                 (errore.isEmpty() ? QString() : QStringLiteral("\r\n") + errore));
    return false;
  }
  // silenzioso drops only this closing message; the errors above are shown in either case.
  if (!silenzioso) {
    if (tipo == MessaggioOrders)
      MostraTesto(QStringLiteral("Fine scrittura su file (Euritmo-ORDER) \r\nsu ") + percorso);
    else if (tipo == MessaggioDesadv)
      MostraTesto(QStringLiteral("Fine scrittura su file (Euritmo-DESADV) \r\nsu ") + percorso);
    else
      MostraTesto(QStringLiteral("Fine scrittura su file (Euritmo-INVOIC)"));
  }
  return true;
}

bool ScriviMessaggioEuritmo(const Documento& doc, int tipo) {
  if (!ScriviDocumentoEuritmo(doc, tipo, ImpostazioniEuritmoCorrenti(doc),
                              ModoEsportazioneEdi == 2))
    return false;
  // The number joins the list only after the file has been written, so a document that failed is
  // not listed as exported.
  AccodaNumeroElenco(doc, false);
  return true;
}

}  // namespace qo
