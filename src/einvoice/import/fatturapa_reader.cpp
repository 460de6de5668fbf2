/*
 * Turns the parsed XML tree of a received e-invoice into a document: header, rows and the separate
 * record of e-invoice data. LeggiFatturaElettronica clears the targets, chooses the root element
 * and runs the steps of Lettore, which read the tree by comma-separated paths and share doc, dati
 * and ctx. The order matters: the rows need the withholding total and the delivery-note data read
 * before them, and the closing step packs dati into the header once the others have filled it. The
 * counterparty is then looked up in the registry by VAT number, tax code or name. The remaining
 * functions handle dates, file names and recognition of the simplified form.
 */
#include "einvoice/import/fatturapa_reader.h"

#include "documents/store/document_articles.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/data/optional_blocks.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "foundation/text/field_lists.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace qo {

namespace {

// Path prefixes end with a comma so that the next element name can be appended directly; V puts
// the root element in front of them.
const QString Header = QStringLiteral("FatturaElettronicaHeader,");
const QString Body = QStringLiteral("FatturaElettronicaBody,");

// A decimal number of the file ("1234.50"); 0 when empty or not a number.
double NumeroXml(const QString& testo) {
  bool ok = false;
  const double v = testo.trimmed().toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

// The position of the first list item whose first characters (as many as the value has),
// trimmed and upper-cased, equal the value; the current position when none does.
int VoceCombo(const QStringList& voci, const QString& valore, int corrente) {
  // The comparison is on the start of the item because list items carry a description after the
  // code: "TD01" selects the first item beginning with "TD01".
  const QString v = valore.trimmed().toUpper();
  // Without this exit an empty value would equal the empty beginning of the first item and select
  // position 0 instead of keeping the current one.
  if (v.isEmpty()) return corrente;
  for (int i = 0; i < voci.size(); ++i)
    if (voci[i].trimmed().toUpper().left(static_cast<int>(v.size())) == v) return i;
  return corrente;
}

// The delivery-note reference line test: the first six characters, blanks reduced, are
// "DDT N." or "DOC N.".
bool RigaRiferimentoDdt(const QString& descrizione) {
  // Blanks are reduced before the cut, so "ddt   n. 45" still gives "DDT N."; cutting first would
  // leave too few useful characters.
  const QString s = descrizione.simplified().left(6).toUpper();
  return s == QLatin1String("DDT N.") || s == QLatin1String("DOC N.");
}

// The state of one reading. It holds only references, so the tree, options, document, data and
// context must outlive it; t is a shortcut to the header inside doc, and writing to it changes the
// document at once. The article index belongs to the object and so lasts for one file.
class Lettore {
 public:
  Lettore(const AlberoXmlRicevuto& a, const OpzioniLetturaFE& o, Documento& d,
          DatiFatturaElettronica& f, ContestoLetturaFE& c)
      : albero(a), opz(o), doc(d), dati(f), ctx(c), t(d.Testata.REC) {}

  // Paths are relative to ctx.radice, which must therefore be set before the first step runs. The
  // same step can then read both the ordinary and the simplified form.
  QString V(const QString& percorso, const QString& predefinito = QString()) const {
    return albero.Valore(ctx.radice + percorso, predefinito);
  }
  QString Data(const QString& percorso) const { return DataXmlInItaliano(V(percorso)); }
  double N(const QString& percorso) const { return NumeroXml(V(percorso)); }

  void Trasmissione();
  void NomeFile();
  void Controparte();
  void TerzoIntermediario();
  void DatiGenerali();
  void DatiGeneraliOrdinari();
  void Riferimenti();
  void Trasporto();
  void Righe();
  void Riepilogo();
  void Allegati();
  void Pagamenti();
  void Chiusura();

  const AlberoXmlRicevuto& albero;
  const OpzioniLetturaFE& opz;
  Documento& doc;
  DatiFatturaElettronica& dati;
  ContestoLetturaFE& ctx;
  Rec_TestFatt2v& t;

 private:
  void AggiungiRiga(const Rec_DettFatt2v& r, bool ritenuta, const QStringList& extra);
  void ArticoloRiga(Rec_DettFatt2v& r, const QString& codice);
  // For each code in upper case, the number of articles that answer to it; more than 1 means the
  // code is ambiguous.
  QHash<QString, int> codiciArticoli_;
  // Kept apart from the index itself, so that an archive without codes, whose index stays empty,
  // is not walked again for every row.
  bool indiceArticoli_ = false;
};

void Lettore::Trasmissione() {
  const QString base = Header + QStringLiteral("DatiTrasmissione,");
  dati.Ed_NumInvio1 = V(base + QStringLiteral("ProgressivoInvio"));
  // A missing format counts as "FPA12", so an ordinary file without it is treated as addressed to
  // the public administration. Only "FPR12" or the simplified form makes it private; the two flags
  // set below are always opposite, and Chiusura derives the document kind from them.
  const QString formato = V(base + QStringLiteral("FormatoTrasmissione"), QStringLiteral("FPA12"));
  const bool privati = ctx.semplificata || formato.trimmed().toUpper() == QLatin1String("FPR12");
  dati.RadioButton_Prv6 = privati;
  dati.RadioButton_UPA6 = !privati;
  dati.Ed_CodUf1 = V(base + QStringLiteral("CodiceDestinatario"));
  dati.Ed_PecCl1 = V(base + QStringLiteral("PECDestinatario"));
}

// Must run before Controparte and DatiGenerali: it replaces the path in ctx.nomeFile with the bare
// name, which their messages show. "C:/in/ITX_00001.xml.p7m" becomes "ITX_00001", with "00001" as
// its progressive.
void Lettore::NomeFile() {
  const QString nudo = QFileInfo(ctx.nomeFile).fileName();
  dati.Ed_ProgrFile1 = ProgressivoDaNomeFile(NomeNudoFileFE(nudo));
  t.nf_Xml = NomeNudoFileFE(nudo);
  ctx.nomeFile = t.nf_Xml;
}

// Reads the other party of the document: the customer on a sale, the supplier on a purchase. Tax
// identifiers and names have separate prefixes because the simplified form keeps them in two
// blocks for the customer, but directly under the party for the supplier; the ordinary form has
// both under DatiAnagrafici.
void Lettore::Controparte() {
  QString fiscali, nomi;
  const QString lato = opz.vendita ? QStringLiteral("CessionarioCommittente,")
                                   : QStringLiteral("CedentePrestatore,");
  if (!ctx.semplificata) {
    fiscali = nomi = Header + lato + QStringLiteral("DatiAnagrafici,");
  } else if (opz.vendita) {
    fiscali = Header + lato + QStringLiteral("IdentificativiFiscali,");
    nomi = Header + lato + QStringLiteral("AltriDatiIdentificativi,");
  } else {
    fiscali = nomi = Header + lato;
  }
  // In the simplified form the address lies beside the names, so for a customer it is under
  // AltriDatiIdentificativi; in the ordinary form it is directly under the party.
  const QString sede = (ctx.semplificata ? nomi : Header + lato) + QStringLiteral("Sede,");
  dati.Ed_IT6 = V(fiscali + QStringLiteral("IdFiscaleIVA,IdPaese"));
  t.PartitaIva = V(fiscali + QStringLiteral("IdFiscaleIVA,IdCodice"));
  t.CodiceFisc = V(fiscali + QStringLiteral("CodiceFiscale"));
  t.DestFattInd = V(sede + QStringLiteral("Indirizzo"));
  const QString civico = V(sede + QStringLiteral("NumeroCivico"));
  (void)civico;  // the number stays in the address as the file gives it
  t.Cap = V(sede + QStringLiteral("CAP"));
  t.DestFattCit = V(sede + QStringLiteral("Comune"));
  t.Prov = V(sede + QStringLiteral("Provincia"));
  const QString anagrafica = ctx.semplificata ? nomi : nomi + QStringLiteral("Anagrafica,");
  if (!ctx.semplificata) {
    dati.Ed_TitOnor6 = V(anagrafica + QStringLiteral("Titolo"));
    dati.Ed_NumEori6 = V(anagrafica + QStringLiteral("CodEORI"));
  }
  const QString nome = V(anagrafica + QStringLiteral("Nome"));
  const QString cognome = V(anagrafica + QStringLiteral("Cognome"));
  // A first name or a surname is enough to mark a natural person; a company has only
  // Denominazione.
  dati.CheckBox_Fis6 = !nome.isEmpty() || !cognome.isEmpty();
  // A surname containing a blank is separated with a dash so that its end stays visible: surname
  // "A B" and name "C" give "A B - C", while "A" and "C" give "A C".
  if (!nome.isEmpty() && cognome.contains(QLatin1Char(' ')))
    t.DestFattNom1 = cognome + QStringLiteral(" - ") + nome;
  else
    t.DestFattNom1 = cognome + QLatin1Char(' ') + nome;
  // Without name and surname the composed text is a single blank; it is cleared here and the
  // company name is taken below. That fallback also covers a person whose fields contain only
  // blanks.
  if (!dati.CheckBox_Fis6) t.DestFattNom1.clear();
  if (t.DestFattNom1.trimmed().isEmpty())
    t.DestFattNom1 = V(anagrafica + QStringLiteral("Denominazione"));
  t.DestFattNom1 = t.DestFattNom1.trimmed();
  t.DestFattNom2.clear();
  if (!ctx.semplificata)
    dati.Ed_Rif_126 = V(Header + QStringLiteral("CedentePrestatore,RiferimentoAmministrazione"));

  // On a purchase the customer named in the file should be the company itself. A different VAT
  // number only produces a message: the reading goes on and the document is still filled.
  if (!opz.vendita) {
    const QString percorso =
        ctx.semplificata
            ? QStringLiteral("CessionarioCommittente,IdFiscaleIVA,IdCodice")
            : QStringLiteral("CessionarioCommittente,DatiAnagrafici,IdFiscaleIVA,IdCodice");
    const QString letta = V(Header + percorso).trimmed().toUpper();
    QString propria = opz.partitaIvaAzienda.trimmed().toUpper();
    // The country prefix is removed from the company's number only when the file's number lacks
    // it, so "IT123" in the options matches "123" in the file.
    if (propria.startsWith(QLatin1String("IT")) && !letta.startsWith(QLatin1String("IT")))
      propria = propria.mid(2);
    if (!letta.isEmpty() && !propria.isEmpty() && letta != propria)
      MostraErrore(QStringLiteral("La Partita IVA del documento importato non corrisponde (") +
                   opz.partitaIvaAzienda + QStringLiteral(" <> ") + letta + QStringLiteral(") su ") +
                   ctx.nomeFile);
  }
}

void Lettore::TerzoIntermediario() {
  if (!ctx.semplificata) {
    const QString b = Header + QStringLiteral("TerzoIntermediarioOSoggettoEmittente,DatiAnagrafici,");
    dati.Ed_15111_IdP = V(b + QStringLiteral("IdFiscaleIVA,IdPaese"));
    dati.Ed_15112_Iva = V(b + QStringLiteral("IdFiscaleIVA,IdCodice"));
    dati.Ed_1512_CodFisc = V(b + QStringLiteral("CodiceFiscale"));
    dati.Ed_15131_Den = V(b + QStringLiteral("Anagrafica,Denominazione"));
    dati.Ed_15132_Nome = V(b + QStringLiteral("Anagrafica,Nome"));
    dati.Ed_15133_Cogn = V(b + QStringLiteral("Anagrafica,Cognome"));
    // Here the surname alone decides that the intermediary is a natural person, unlike
    // Controparte, where the first name is enough too.
    dati.CheckBox_15Fis = !dati.Ed_15133_Cogn.isEmpty();
    dati.Ed_15134_Tit = V(b + QStringLiteral("Anagrafica,Titolo"));
    dati.Ed_15135_Eori = V(b + QStringLiteral("Anagrafica,CodEORI"));
  }
  dati.CheckBox_151 = !dati.Ed_15112_Iva.isEmpty();
  const QString emittente = V(Header + QStringLiteral("SoggettoEmittente")).trimmed().toUpper();
  // The position in the radio group: "CC" gives 1, "TZ" gives 2, and a missing or different value
  // gives 0.
  dati.RadioGroup_16 = emittente == QLatin1String("CC") ? 1 : emittente == QLatin1String("TZ") ? 2 : 0;
}

void Lettore::DatiGenerali() {
  const QString b = Body + QStringLiteral("DatiGenerali,DatiGeneraliDocumento,");
  const QStringList& tipi =
      ctx.semplificata ? VociTipoDocumentoSemplificata() : VociTipoDocumentoOrdinaria();
  // The current position is passed in, so a type missing from the list leaves the default in
  // place. Chiusura later decides on credit notes from this position.
  dati.Cb_TipDoc4 = VoceCombo(tipi, V(b + QStringLiteral("TipoDocumento")), dati.Cb_TipDoc4);
  const QString divisa = V(b + QStringLiteral("Divisa")).trimmed().toUpper();
  if (!divisa.isEmpty()) dati.Cbt_Divisa4 = divisa;
  const QString data = V(b + QStringLiteral("Data"));
  // Only the first ten characters are parsed, so a time zone or time after the date does not make
  // it invalid. With an invalid date the header keeps the day, month and year it was reset to.
  const QDate d = QDate::fromString(data.left(10), QStringLiteral("yyyy-MM-dd"));
  if (d.isValid()) {
    t.DGG = static_cast<std::uint16_t>(d.day());
    t.DMM = static_cast<std::uint16_t>(d.month());
    t.DAA = static_cast<std::uint16_t>(d.year());
  }
  const QString numeroLetto = V(b + QStringLiteral("Numero"));
  // Leading zeros are dropped from the number kept as text, while numeroLetto stays as the file
  // gives it for the message below.
  QString numero = numeroLetto;
  while (numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
  t.ALFN_FATT2 = numero;
  bool ok = false;
  const int n = numero.toInt(&ok);
  // The numeric number falls back to the internal one when the text is not a usable integer:
  // "0012" gives 12, whereas "12/A", "000" and a number too large for an int give NumDoc.
  t.NUM_FATT = ok && n != 0 ? n : t.NumDoc;

  // The year rule: a date outside the year imported into moves to its first or last day,
  // unless documents of other years are left out (then the year is reported).
  const int anno = t.DAA;
  // A zero on either side means the year is unknown or not to be checked, so the date is left
  // alone.
  if (anno != 0 && opz.annoImportazione != 0 && anno != opz.annoImportazione) {
    if (opz.escludiDuplicati) {
      // The date is left unchanged here; the caller learns from this field that the document
      // belongs to another year.
      ctx.annoAltroAnno = anno;
    } else {
      const QString vecchia = d.toString(QStringLiteral("dd/MM/yyyy"));
      // The date moves to the nearest end of the year. Importing into 2024, 03/01/2025 becomes
      // 31/12/2024 and 30/12/2023 becomes 01/01/2024.
      const QDate nuova = anno > opz.annoImportazione ? QDate(opz.annoImportazione, 12, 31)
                                                      : QDate(opz.annoImportazione, 1, 1);
      MostraErrore(QStringLiteral("La data (") + vecchia + QStringLiteral(") del documento N.") +
                   numeroLetto + QStringLiteral(" non rientra nell’anno contabile attivo (") +
                   QString::number(opz.annoImportazione) +
                   QStringLiteral("). La data del documento verrà sostituita con la data: ") +
                   nuova.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (") +
                   ctx.nomeFile + QLatin1Char(')'));
      t.DGG = static_cast<std::uint16_t>(nuova.day());
      t.DMM = static_cast<std::uint16_t>(nuova.month());
      t.DAA = static_cast<std::uint16_t>(nuova.year());
    }
  }
}

// Reads the general data that only the ordinary form has. It must run before Righe, which uses the
// withholding total to decide whether rows without withholding are to be marked.
void Lettore::DatiGeneraliOrdinari() {
  const QString b = Body + QStringLiteral("DatiGenerali,DatiGeneraliDocumento,");
  dati.Cb_TipRit4 = VoceCombo(VociTipoRitenuta(), V(b + QStringLiteral("DatiRitenuta,TipoRitenuta")),
                              dati.Cb_TipRit4);
  t.TotaleRitAcc = N(b + QStringLiteral("DatiRitenuta,ImportoRitenuta"));
  double aliquota = N(b + QStringLiteral("DatiRitenuta,AliquotaRitenuta"));
  // A rate without an amount is dropped, so the header never carries a withholding percentage with
  // a zero total. The pension fund rate below follows the same rule.
  if (t.TotaleRitAcc == 0) aliquota = 0;
  // 11.5 on the whole base gives the same amount as 23 on half of it: on 1000, both give 115. The
  // tolerance of 0.1 catches rates that are not written as exactly 23.
  if (std::fabs(aliquota - 23.0) < 0.1) aliquota = 11.5;
  t.PercRitAcc = static_cast<float>(aliquota);
  dati.Cb_CasPag4 = VoceCombo(VociCausalePagamento(),
                              V(b + QStringLiteral("DatiRitenuta,CausalePagamento")), dati.Cb_CasPag4);
  dati.Ed_21161 = V(b + QStringLiteral("DatiBollo,NumeroBollo"));
  dati.Ed_21162 = V(b + QStringLiteral("DatiBollo,ImportoBollo"));
  dati.CheckBox_BolVirt = !dati.Ed_21162.isEmpty();
  const QString cassa = b + QStringLiteral("DatiCassaPrevidenziale,");
  dati.Cb_TpCas4 = VoceCombo(VociTipoCassa(), V(cassa + QStringLiteral("TipoCassa")), dati.Cb_TpCas4);
  t.TotaleContrb = N(cassa + QStringLiteral("ImportoContributoCassa"));
  t.PercContrb3 = t.TotaleContrb == 0 ? 0.0f : static_cast<float>(N(cassa + QStringLiteral("AlCassa")));
  t.IvaContrb3 = static_cast<float>(N(cassa + QStringLiteral("AliquotaIVA")));
  dati.Cb_EsCas4 = VoceCombo(VociNaturaIva(), V(cassa + QStringLiteral("Natura")), dati.Cb_EsCas4);
  // A zero rate with a nature is stored as a negative code, -(10 + digit): an item starting with
  // "N4" gives -14. The digit comes from the selected list item, not from the file's text, and
  // outside 1 to 7 the rate stays 0. Righe codes the rows in the same way.
  if (t.IvaContrb3 == 0 && !V(cassa + QStringLiteral("Natura")).isEmpty()) {
    const QString voce = VoceLista(VociNaturaIva(), dati.Cb_EsCas4).left(2).toUpper();
    const int cifra = voce.size() == 2 && voce[0] == QLatin1Char('N') ? voce.mid(1).toInt() : 0;
    t.IvaContrb3 = cifra >= 1 && cifra <= 7 ? static_cast<float>(-(10 + cifra)) : 0.0f;
  }
  dati.Ed_RifAmm4 = V(cassa + QStringLiteral("RiferimentoAmministrazione"));
  t.ArrotTotDoc = static_cast<float>(N(b + QStringLiteral("Arrotondamento")));
  const QString totale = V(b + QStringLiteral("ImportoTotaleDocumento"));
  // Kept beside the amount so that a total missing from the file can be told from a total of zero.
  ctx.haTotaleImportato = !totale.isEmpty();
  ctx.totaleImportato = NumeroXml(totale);
  const int generali = albero.Trova(ctx.radice + Body + QStringLiteral("DatiGenerali,DatiGeneraliDocumento"));
  dati.StringGrid_Causale.Svuota();
  int riga = 0;
  for (const int c : albero.FigliDiNome(generali, QStringLiteral("Causale"))) {
    const QString testo = albero.ValoreNodo(c);
    // The first empty text ends the reading, so the filled rows are consecutive from 1, up to 99.
    // The first one is also copied to the single field Ed_Causale.
    if (testo.isEmpty() || riga >= 99) break;
    dati.StringGrid_Causale.ImpostaCella(1, ++riga, testo);
    if (riga == 1) dati.Ed_Causale = testo;
  }
  dati.CheckBox_Art73 = V(b + QStringLiteral("Art73")).trimmed().toUpper() == QLatin1String("SI");
}

// Fills the grids of linked documents. Five kinds of block have the same fields, so they go
// through one loop driven by a table of member pointers; adding such a kind needs only a row in
// the table. Progress stages and delivery notes have fields of their own and are read separately.
void Lettore::Riferimenti() {
  const int generali = albero.Trova(ctx.radice + Body + QStringLiteral("DatiGenerali"));
  struct Blocco {
    const char* nome;
    GrigliaFE DatiFatturaElettronica::*griglia;
    bool DatiFatturaElettronica::*spunta;
  };
  const Blocco blocchi[] = {
      {"DatiOrdineAcquisto", &DatiFatturaElettronica::StringGrid_212, &DatiFatturaElettronica::CheckBox_212},
      {"DatiContratto", &DatiFatturaElettronica::StringGrid_213, &DatiFatturaElettronica::CheckBox_213},
      {"DatiConvenzione", &DatiFatturaElettronica::StringGrid_214, &DatiFatturaElettronica::CheckBox_214},
      {"DatiRicezione", &DatiFatturaElettronica::StringGrid_215, &DatiFatturaElettronica::CheckBox_215},
      {"DatiFattureCollegate", &DatiFatturaElettronica::StringGrid_216, &DatiFatturaElettronica::CheckBox_216},
  };
  for (const Blocco& b : blocchi) {
    GrigliaFE& g = dati.*b.griglia;
    g.Svuota();
    int k = 0;
    for (const int n : albero.FigliDiNome(generali, QString::fromLatin1(b.nome))) {
      const QString id = albero.ValoreDa(n, QStringLiteral("IdDocumento"));
      // A block without a document number ends its kind: the blocks after it are not read, and the
      // grid has no gaps.
      if (id.isEmpty() || k >= 10000) break;
      ++k;
      g.ImpostaCella(ColRifLinea, k, albero.ValoreDa(n, QStringLiteral("RiferimentoNumeroLinea")));
      g.ImpostaCella(ColRifDocumento, k, id);
      g.ImpostaCella(ColRifData, k, DataXmlInItaliano(albero.ValoreDa(n, QStringLiteral("Data"))));
      g.ImpostaCella(ColRifVoce, k, albero.ValoreDa(n, QStringLiteral("NumItem")));
      g.ImpostaCella(ColRifCommessa, k, albero.ValoreDa(n, QStringLiteral("CodiceCommessaConvenzione")));
      g.ImpostaCella(ColRifCup, k, albero.ValoreDa(n, QStringLiteral("CodiceCUP")));
      g.ImpostaCella(ColRifCig, k, albero.ValoreDa(n, QStringLiteral("CodiceCIG")));
    }
    dati.*b.spunta = k > 0;
  }
  dati.StringGrid_217.Svuota();
  int k = 0;
  for (const int n : albero.FigliDiNome(generali, QStringLiteral("DatiSAL"))) {
    const QString fase = albero.ValoreDa(n, QStringLiteral("RiferimentoFase"));
    if (fase.isEmpty() || k >= 10000) break;
    dati.StringGrid_217.ImpostaCella(1, ++k, fase);
  }
  dati.CheckBox_217 = k > 0;
  dati.StringGrid_218.Svuota();
  k = 0;
  // Must be done before Righe, which passes dati to RiferimentoDdTRiga to find the delivery note
  // of each row.
  for (const int n : albero.FigliDiNome(generali, QStringLiteral("DatiDDT"))) {
    const QString numero = albero.ValoreDa(n, QStringLiteral("NumeroDDT"));
    if (numero.isEmpty() || k >= 100000) break;
    ++k;
    dati.StringGrid_218.ImpostaCella(ColDdtNumero, k, numero);
    dati.StringGrid_218.ImpostaCella(ColDdtData, k, DataXmlInItaliano(albero.ValoreDa(n, QStringLiteral("DataDDT"))));
    dati.StringGrid_218.ImpostaCella(ColDdtLinee, k, albero.ValoreDa(n, QStringLiteral("RiferimentoNumeroLinea")));
  }
  dati.CheckBox_218 = k > 0;
}

void Lettore::Trasporto() {
  const QString b = Body + QStringLiteral("DatiGenerali,DatiTrasporto,");
  const QString v = b + QStringLiteral("DatiAnagraficiVettore,");
  dati.Ed_ITV = V(v + QStringLiteral("IdFiscaleIVA,IdPaese"));
  dati.Ed_PivaV = V(v + QStringLiteral("IdFiscaleIVA,IdCodice"));
  dati.Ed_CodFiscV = V(v + QStringLiteral("CodiceFiscale"));
  dati.Ed_RagSocV = V(v + QStringLiteral("Anagrafica,Denominazione"));
  dati.Ed_NomeV = V(v + QStringLiteral("Anagrafica,Nome"));
  dati.Ed_CognV = V(v + QStringLiteral("Anagrafica,Cognome"));
  dati.CheckBox_FisV = !dati.Ed_CognV.isEmpty();
  dati.Ed_TitV = V(v + QStringLiteral("Anagrafica,Titolo"));
  dati.Ed_EoriV = V(v + QStringLiteral("Anagrafica,CodEORI"));
  dati.Ed_21914 = V(v + QStringLiteral("NumeroLicenzaGuida"));
  dati.CheckBox_2191 = !dati.Ed_PivaV.isEmpty();
  dati.Ed_2192 = V(b + QStringLiteral("MezzoTrasporto"));
  dati.Ed_2193 = V(b + QStringLiteral("CausaleTrasporto"));
  dati.Ed_2194 = V(b + QStringLiteral("NumeroColli"));
  dati.Ed_2195 = V(b + QStringLiteral("Descrizione"));
  dati.Ed_2196 = V(b + QStringLiteral("UnitaMisuraPeso"));
  dati.Ed_2197 = V(b + QStringLiteral("PesoLordo"));
  dati.Ed_2198 = V(b + QStringLiteral("PesoNetto"));
  // Splits a date and time into three fields: "2024-03-05T14:30:00" gives "05/03/2024", "14" and
  // "30". QStringList::value returns an empty text for a missing position, so a date without a
  // time leaves hour and minute empty instead of reading out of range.
  auto dataOra = [&](const QString& valore, QString& d, QString& o, QString& m) {
    const QStringList dt = valore.split(QLatin1Char('T'));
    d = DataXmlInItaliano(dt.value(0));
    const QStringList hm = dt.value(1).split(QLatin1Char(':'));
    o = hm.value(0);
    m = hm.value(1);
  };
  dataOra(V(b + QStringLiteral("DataOraRitiro")), dati.Ed_2199d, dati.Ed_2199o, dati.Ed_2199m);
  dati.Ed_21910 = Data(b + QStringLiteral("DataInizioTrasporto"));
  dati.Ed_21911 = V(b + QStringLiteral("TipoResa"));
  const QString r = b + QStringLiteral("IndirizzoResa,");
  dati.Ed_219121 = V(r + QStringLiteral("Indirizzo"));
  dati.Ed_219122 = V(r + QStringLiteral("NumeroCivico"));
  dati.Ed_219123 = V(r + QStringLiteral("CAP"));
  dati.Ed_219124 = V(r + QStringLiteral("Comune"));
  dati.Ed_219125 = V(r + QStringLiteral("Provincia"));
  dati.Ed_219126 = V(r + QStringLiteral("Nazione"));
  dati.CheckBox_21912 = !dati.Ed_219121.isEmpty();
  dataOra(V(b + QStringLiteral("DataOraConsegna")), dati.Ed_21913d, dati.Ed_21913o, dati.Ed_21913m);
  // The transport section counts as present only when the reason for transport is given; the other
  // fields are filled in any case.
  dati.CheckBox_219 = !dati.Ed_2193.isEmpty();
  dati.Ed_2110 = V(Body + QStringLiteral("DatiGenerali,NormaDiRiferimento"));
  dati.Ed_21111 = V(Body + QStringLiteral("DatiGenerali,FatturaPrincipale,NumeroFatturaPrincipale"));
  // Kept as the window shows dates (dd/mm/yyyy), as every other date of the data: the writer
  // reads it back in that form.
  dati.Ed_21112 = Data(Body + QStringLiteral("DatiGenerali,FatturaPrincipale,DataFatturaPrincipale"));
}

// Replaces the file's code in r.CodArt with the article's own code when an article is found.
// Otherwise r is left as it is, so the caller must put the file's code there first.
void Lettore::ArticoloRiga(Rec_DettFatt2v& r, const QString& codice) {
  if (codice.isEmpty() || ArchivioArticoli == nullptr) return;
  if (opz.controllaCodiciDuplicati) {
    if (!indiceArticoli_) {
      // Every code an article answers to (its code, bar code and supplier code), counted once
      // per article, so that a code on several articles is seen without a walk per row.
      indiceArticoli_ = true;
      for (const ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc) {
        QStringList propri;
        for (const int campo : {1, 2, 14}) {
          const QString c = TestoCampoElementoNum(ArchivioArticoli, e, campo).trimmed().toUpper();
          // An article whose bar code equals its own code is counted once; otherwise it would look
          // like a duplicate of itself.
          if (!c.isEmpty() && !propri.contains(c)) propri << c;
        }
        for (const QString& c : propri) ++codiciArticoli_[c];
      }
    }
    // value returns 0 for a code not in the index, without adding it.
    const int quanti = codiciArticoli_.value(codice.trimmed().toUpper());
    if (quanti > 1) {
      QString elenco;
      // This second walk is made only for an ambiguous code, to name the articles in the report.
      for (const ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
        for (const int campo : {1, 2, 14})
          if (TestoCampoElementoNum(ArchivioArticoli, e, campo).trimmed().toUpper() ==
              codice.trimmed().toUpper()) {
            elenco += TestoCampoElementoNum(ArchivioArticoli, e, 1) + QStringLiteral(" ") +
                      TestoCampoElementoNum(ArchivioArticoli, e, 3) + QStringLiteral("\r\n");
            // Leaves the loop over the fields, not the one over the articles, so each article is
            // listed once even if several of its fields match.
            break;
          }
      ctx.reportDuplicati += QStringLiteral(" >>> Cod.Importato=") + codice + QStringLiteral("\r\n") +
                             elenco + QStringLiteral("\r\n");
      // Counted per row: the same ambiguous code on two rows counts as two and appears twice in
      // the report, which LeggiFatturaElettronica shows at the end.
      ++ctx.numeroDuplicati;
      ctx.codiceDuplicato = true;
      // No article is chosen among several: the row keeps the code as the file gives it.
      return;
    }
  }
  ELEM* e = CercaArticoloCodice(codice, 6);
  // The description is tried only after the code has failed. When long descriptions are split,
  // r.DSCR already holds just the first piece, and the search uses that.
  if (e == nullptr && opz.decodificaPerDescrizione && !r.DSCR.trimmed().isEmpty())
    e = CercaArticoloCodice(r.DSCR, 4);
  if (e != nullptr) r.CodArt = TestoCampoElementoNum(ArchivioArticoli, e, 1);
}

void Lettore::AggiungiRiga(const Rec_DettFatt2v& r, bool ritenuta, const QStringList& extra) {
  auto* nodo = new ARTC;
  nodo->REC = r;
  // The grouping flag of the node carries the withholding mark until the end of Righe, where it
  // tells which rows must not be shifted.
  nodo->ArtcRaggrOk = ritenuta;
  doc.Righe.AccodaNodo(nodo);
  // The remaining pieces of a split description follow their row at once, as description-only
  // rows.
  for (const QString& e : extra) AccodaRigaDescrizione(doc.Righe, e);
}

// Builds the document's rows in file order. For each block it composes the description, finds code
// and article, works out quantity, price, VAT and discounts, and appends the row; after the loop
// it adjusts the VAT of rows without withholding. Reading the rows also sets the flags on
// withholding in ctx.
void Lettore::Righe() {
  const int beni = albero.Trova(ctx.radice + Body + QStringLiteral("DatiBeniServizi"));
  std::vector<int> linee;
  if (ctx.semplificata) {
    // In the simplified form the row blocks are the DatiBeniServizi elements themselves.
    const int corpo = albero.Trova(ctx.radice + QStringLiteral("FatturaElettronicaBody"));
    linee = albero.FigliDiNome(corpo, QStringLiteral("DatiBeniServizi"));
  } else {
    linee = albero.FigliDiNome(beni, QStringLiteral("DettaglioLinee"));
    // The header's code type and reference come from the first row alone.
    if (!linee.empty()) {
      dati.Cbt_TipCod5 = albero.ValoreDa(linee.front(), QStringLiteral("CodiceArticolo,CodiceTipo"));
      dati.CheckBox_CodArt5 = !dati.Cbt_TipCod5.isEmpty();
      dati.Ed_Rif_22115 = albero.ValoreDa(linee.front(), QStringLiteral("RiferimentoAmministrazione"));
    }
  }
  QString ultimoDdt;
  int i = 0;
  for (const int l : linee) {
    if (++i > 10000) break;
    auto L = [&](const char* p) { return albero.ValoreDa(l, QString::fromLatin1(p)); };
    if (opz.riportaRiferimentiDdt) {
      // The position of the row in the file, counted from 1, selects the delivery note. A
      // reference row is added only when the reference changes: for rows with A, A, B one is added
      // before the first and one before the third.
      const QString rif = RiferimentoDdTRiga(dati, i);
      if (!rif.isEmpty() && rif != ultimoDdt) {
        AccodaRigaDescrizione(doc.Righe, rif);
        ultimoDdt = rif;
      }
    }
    Rec_DettFatt2v r;
    QString descrizione = L("Descrizione");
    QString codice;
    double aliquota = 0;
    double importoSempl = 0;
    QString tipoCessione;
    if (ctx.semplificata) {
      importoSempl = NumeroXml(L("Importo"));
      aliquota = NumeroXml(L("DatiIVA,Aliquota"));
      // In this form the value only serves the empty-row test below: a block with an amount but no
      // description or rate is still read. CodArt is not set from it.
      codice = L("Importo");
    } else {
      // Where the point of sale comes from: 1 takes it from the row's management data, 2 from the
      // administration reference, while 3 marks delivery-note rows with a bare " PV" and treats
      // the other rows as 2.
      int pv = opz.puntoVendita;
      const bool rigaDdt = RigaRiferimentoDdt(descrizione);
      if (pv == 3 && rigaDdt) {
        descrizione += QStringLiteral(" PV");
      } else {
        if (pv == 3) pv = 2;
        QString valore;
        if (pv == 1) valore = L("AltriDatiGestionali,RiferimentoTesto").trimmed();
        if (pv == 2) valore = L("RiferimentoAmministrazione").trimmed();
        if (pv == 1 || pv == 2) {
          auto aggiungi = [&](QString& d) {
            d += d.contains(QLatin1String("PV")) ? QStringLiteral(" ") + valore
                                                 : QStringLiteral(" PV ") + valore;
          };
          if (rigaDdt) {
            // With 1 or 2 the value of a delivery-note row goes on that row itself. An ordinary
            // row instead completes the row before it, if that is a delivery-note reference. With
            // 3, "DDT N. 5" first becomes "DDT N. 5 PV", and a following row with the value 12
            // makes it "DDT N. 5 PV 12".
            aggiungi(descrizione);
          } else if (!valore.isEmpty() && doc.Righe.Coda != nullptr &&
                     RigaRiferimentoDdt(doc.Righe.Coda->REC.DSCR)) {
            aggiungi(doc.Righe.Coda->REC.DSCR);
          }
        }
      }
      const QString inizio = DataXmlInItaliano(L("DataInizioPeriodo"));
      const QString fine = DataXmlInItaliano(L("DataFinePeriodo"));
      if (!inizio.isEmpty() || !fine.isEmpty()) {
        // Either end of the period may be missing; only the one given is written.
        descrizione += QStringLiteral(" Periodo ");
        if (!inizio.isEmpty()) descrizione += QStringLiteral(" dal ") + inizio;
        if (!fine.isEmpty()) descrizione += QStringLiteral(" al ") + fine;
      }
      codice = L("CodiceArticolo,CodiceValore");
      // The second code replaces the first only if its type contains "EAN" and the row has a first
      // code at all.
      if (opz.prioritaEan && !codice.isEmpty()) {
        const QString secondo = L("CodiceArticolo#2,CodiceValore");
        if (!secondo.isEmpty() && L("CodiceArticolo#2,CodiceTipo").toUpper().contains(QLatin1String("EAN")))
          codice = secondo;
      }
      aliquota = NumeroXml(L("AliquotaIVA"));
      tipoCessione = L("TipoCessionePrestazione").trimmed().toUpper();
    }
    // A block with no description, code or rate ends the reading: the blocks after it are not
    // read.
    if (descrizione.isEmpty() && codice.isEmpty() && aliquota == 0) break;
    if (descrizione.isEmpty()) descrizione = QStringLiteral("-");
    QStringList extra;
    const int n = opz.lunghezzaDescrizione;
    if (opz.suddividiDescrizioni && n > 3 && descrizione.size() > n) {
      // Cuts a piece of at most n characters, at the last blank if there is one, and leaves the
      // rest in testo. With n = 10, "ALFA BETA GAMMA" gives "ALFA BETA" and then "GAMMA". A word
      // longer than n is cut at n. Each cut removes at least one character, so the loop below
      // ends.
      auto taglia = [n](QString& testo) {
        QString pezzo = testo.left(n);
        const int spazio = pezzo.lastIndexOf(QLatin1Char(' '));
        if (testo.size() > n && spazio > 0) pezzo = testo.left(spazio);
        testo = testo.mid(pezzo.size()).trimmed();
        return pezzo.trimmed();
      };
      QString resto = descrizione;
      r.DSCR = taglia(resto);
      while (!resto.isEmpty()) extra << taglia(resto);
    } else {
      r.DSCR = descrizione;
    }
    // Both flags are recorded because the shift after the loop is needed only when the document
    // mixes rows with and without withholding.
    const bool ritenuta = L("Ritenuta").trimmed().toUpper() == QLatin1String("SI");
    (ritenuta ? ctx.righeConRitenuta : ctx.righeSenzaRitenuta) = true;
    double prezzo = 0;
    if (ctx.semplificata) {
      r.QTA1 = 1;
      // The amount of the simplified form includes VAT, so it is taken out here. With a rate, 122
      // at 22 gives 122 / 1.22 = 100. Without one, the tax gives both values: 122 - 22 = 100 and
      // 22 / 100 = 22 percent. A zero price gives rate 0 and avoids the division.
      if (aliquota == 0) {
        const double imposta = NumeroXml(L("DatiIVA,Imposta"));
        prezzo = importoSempl - imposta;
        aliquota = prezzo != 0 ? imposta / prezzo * 100.0 : 0.0;
      } else {
        prezzo = importoSempl / (1 + aliquota / 100.0);
      }
    } else {
      // Set before the search, so that the file's code remains when no article is found.
      r.CodArt = codice;
      ArticoloRiga(r, codice);
      r.QTA1 = NumeroXml(L("Quantita"));
      r.UM3 = L("UnitaMisura");
      prezzo = NumeroXml(L("PrezzoUnitario"));
    }
    r.IVA3 = aliquota;
    // Must stay before the nature code is written into IVA3: with -14 in place of 0 the price
    // would be reduced by 14 percent. At 22, a price of 100 becomes 122.
    r.PRZ = opz.prezziIvati ? prezzo * (1 + r.IVA3 / 100.0) : prezzo;
    if (!ctx.semplificata) {
      if (tipoCessione == QLatin1String("SC") && r.PRZ == 0) r.DSCR += QStringLiteral(" OMAGGIO");
      // A row with a price and a total but no quantity counts as one piece; with quantity 0 its
      // amount would be lost.
      if (r.PRZ != 0 && r.QTA1 == 0 && NumeroXml(L("PrezzoTotale")) != 0) r.QTA1 = 1;
    }
    // The minus sign moves from the price to the quantity with the same total: 2 at -10 becomes -2
    // at 10.
    if (r.QTA1 > 0 && r.PRZ < 0) {
      r.QTA1 = -r.QTA1;
      r.PRZ = -r.PRZ;
    }
    if (r.PRZ != 0 && r.IVA3 == 0) {
      // A priced row at zero rate takes its nature as a negative code: "N2.1" gives -12, since
      // only the digit after N counts. Rows without a price keep 0, which the description-row test
      // after the loop relies on.
      const QString natura = L("Natura").trimmed().toUpper();
      if (natura.size() >= 2 && natura[0] == QLatin1Char('N') && natura[1] >= QLatin1Char('1') &&
          natura[1] <= QLatin1Char('9'))
        r.IVA3 = -(10 + natura[1].digitValue());
    }
    // Discounts and surcharges: two whole percents after the first go to the second and third
    // discount, any other compounds into the first.
    int contatore = 2;
    const std::vector<int> sconti = albero.FigliDiNome(l, QStringLiteral("ScontoMaggiorazione"));
    for (std::size_t k = 0; k < sconti.size() && k < 29; ++k) {
      double perc = NumeroXml(albero.ValoreDa(sconti[k], QStringLiteral("Percentuale")));
      // A missing or zero percentage ends the list; discounts given only as an amount are handled
      // after the loop.
      if (perc == 0) break;
      // A surcharge is treated as a negative discount, so the same formulas serve both.
      if (albero.ValoreDa(sconti[k], QStringLiteral("Tipo")).trimmed().toUpper() == QLatin1String("MG"))
        perc = -perc;
      // With 10, 5 and 2.5 the first goes to SC1 and the second to SC2; 2.5 is not whole, so it
      // compounds into SC1: (1 - 0.90 * 0.975) * 100 = 12.25.
      if (contatore <= 3 && r.SC1 != 0 && perc == std::floor(perc)) {
        (contatore == 2 ? r.SC2 : r.SC_3) = static_cast<std::int32_t>(perc);
        ++contatore;
      } else if (r.SC1 == 0) {
        r.SC1 = perc;
      } else {
        r.SC1 = (1 - (1 - r.SC1 / 100.0) * (1 - perc / 100.0)) * 100.0;
      }
    }
    // Without percentages, the amount of the first discount becomes a percentage of the unit
    // price: 5 on 50 gives 10. The price read from the file is used, not r.PRZ, which may already
    // include VAT or have changed sign.
    if (!ctx.semplificata && r.SC1 == 0 && r.SC2 == 0 && r.SC_3 == 0 && !sconti.empty()) {
      double importo = NumeroXml(albero.ValoreDa(sconti.front(), QStringLiteral("Importo")));
      if (albero.ValoreDa(sconti.front(), QStringLiteral("Tipo")).trimmed().toUpper() == QLatin1String("MG"))
        importo = -importo;
      if (importo != 0 && prezzo != 0) r.SC1 = importo / prezzo * 100.0;
    }
    AggiungiRiga(r, ritenuta, extra);
  }
  // When only part of the rows is subject to withholding, the others are marked by moving their
  // VAT value by 400 away from zero: 22 becomes 422, -14 becomes -414 and 0 becomes -400. It runs
  // after the loop because both flags are known only then.
  if (!ctx.semplificata && t.TotaleRitAcc != 0 && ctx.righeConRitenuta && ctx.righeSenzaRitenuta) {
    for (ARTC& riga : doc.Righe) {
      // Rows with withholding are left alone, and so are description-only rows, recognised by
      // having no code, price or rate.
      if (riga.ArtcRaggrOk || (riga.REC.CodArt.isEmpty() && riga.REC.PRZ == 0 && riga.REC.IVA3 == 0))
        continue;
      riga.REC.IVA3 += riga.REC.IVA3 > 0 ? 400 : -400;
    }
  }
}

void Lettore::Riepilogo() {
  const QString b = Body + QStringLiteral("DatiBeniServizi,");
  dati.Cb_EsigIva5 = VoceCombo(VociEsigibilitaIva(), V(b + QStringLiteral("DatiRiepilogo,EsigibilitaIVA")),
                               dati.Cb_EsigIva5);
  // The roundings of the first four VAT summaries go to positions 1 to 4. The path suffix "#2"
  // selects the second element of the same name; the first has no suffix.
  for (int k = 1; k <= 4; ++k) {
    const QString blocco = k < 2 ? QStringLiteral("DatiRiepilogo") : QStringLiteral("DatiRiepilogo#%1").arg(k);
    t.ArrotVentIva[k] = static_cast<float>(N(b + blocco + QStringLiteral(",Arrotondamento")));
  }
}

// Lists the attachments' names and descriptions only; the file column is left empty because the
// content is not extracted here. The first attachment without a name ends the list, which holds
// 100 at most.
void Lettore::Allegati() {
  const int corpo = albero.Trova(ctx.radice + QStringLiteral("FatturaElettronicaBody"));
  dati.StringGrid_25.Svuota();
  int k = 0;
  for (const int a : albero.FigliDiNome(corpo, QStringLiteral("Allegati"))) {
    const QString nome = albero.ValoreDa(a, QStringLiteral("NomeAttachment"));
    if (nome.isEmpty() || k >= 100) break;
    ++k;
    dati.StringGrid_25.ImpostaCella(ColAllNome, k, nome);
    dati.StringGrid_25.ImpostaCella(ColAllAlgoritmo, k, albero.ValoreDa(a, QStringLiteral("AlgoritmoCompressione")));
    dati.StringGrid_25.ImpostaCella(ColAllFormato, k, albero.ValoreDa(a, QStringLiteral("FormatoAttachment")));
    dati.StringGrid_25.ImpostaCella(ColAllDescrizione, k, albero.ValoreDa(a, QStringLiteral("DescrizioneAttachment")));
    dati.StringGrid_25.ImpostaCella(ColAllFile, k, QString());
  }
  dati.CheckBox_25 = k > 0;
}

void Lettore::Pagamenti() {
  const QString b = Body + QStringLiteral("DatiPagamento,");
  // The payment condition comes from the first payment block, even when several follow.
  dati.Cb_TipoPag6 = VoceCombo(VociCondizioniPagamento(), V(b + QStringLiteral("CondizioniPagamento")),
                               dati.Cb_TipoPag6);
  const int corpo = albero.Trova(ctx.radice + QStringLiteral("FatturaElettronicaBody"));
  GrigliaFE& g = dati.StringGrid_242;
  g.Svuota();
  // The details of every payment block go to consecutive rows: an empty row between blocks
  // would end the payments for the writer and the due dates.
  int riga = 0;
  // The order is that of the grid: name c, counted from 1, fills column c + 1, because the first
  // column holds the row number. Adding or moving a name requires changing the loop limit and the
  // date positions below as well.
  const char* colonne[] = {"ModalitaPagamento", "DataRiferimentoTerminiPagamento",
                           "GiorniTerminiPagamento", "DataScadenzaPagamento", "ImportoPagamento",
                           "IstitutoFinanziario", "IBAN", "ABI", "CAB", "BIC", "Beneficiario",
                           "CodUfficioPostale", "CognomeQuietanzante", "NomeQuietanzante",
                           "CFQuietanzante", "TitoloQuietanzante", "ScontoPagamentoAnticipato",
                           "DataLimitePagamentoAnticipato", "PenalitaPagamentiRitardati",
                           "DataDecorrenzaPenale", "CodicePagamento"};
  // Positions in the list above, counted from 1, of the fields that hold dates: reference, due
  // date, early payment limit and start of penalty.
  const std::vector<int> dateCol = {2, 4, 18, 20};
  for (const int blocco : albero.FigliDiNome(corpo, QStringLiteral("DatiPagamento"))) {
    int letti = 0;
    for (const int d : albero.FigliDiNome(blocco, QStringLiteral("DettaglioPagamento"))) {
      // A detail without a payment method ends its block; a block that yields no detail ends the
      // whole reading. The limit of 100 rows applies to all blocks together.
      if (albero.ValoreDa(d, QStringLiteral("ModalitaPagamento")).isEmpty() || riga >= 100) break;
      ++riga;
      ++letti;
      g.ImpostaCella(ColPagNumero, riga, QString::number(riga));
      for (int c = 1; c <= 21; ++c) {
        QString v = albero.ValoreDa(d, QString::fromLatin1(colonne[c - 1]));
        if (std::find(dateCol.begin(), dateCol.end(), c) != dateCol.end()) v = DataXmlInItaliano(v);
        g.ImpostaCella(c + 1, riga, v);
      }
    }
    if (letti == 0 || riga >= 100) break;
  }
  dati.CheckBox_24 = riga > 0;
  t.COPASC9 = 400;
  QStringList scadenze;
  // The due dates are written as a count followed by date and amount for each. Only rows with a
  // due date are included, so the count may be lower than the rows of the grid: three payments of
  // which two are dated give 2 and two pairs.
  for (int r = 1; r <= g.NumeroRighe(); ++r)
    if (!g.Cella(ColPagDataScad, r).isEmpty())
      scadenze << FormattaCampo(g.Cella(ColPagDataScad, r)) + FormattaCampo(g.Cella(ColPagImporto, r));
  t.sScadDoc = scadenze.isEmpty() ? QString()
                                  : FormattaCampo(QString::number(scadenze.size())) + scadenze.join(QString());
}

// Runs last: it derives the document's kind from what the other steps have read and changes the
// rows of a credit note.
void Lettore::Chiusura() {
  // The data are packed into the header text here, so a value written to dati after this line
  // would not reach the document.
  t.sFattutaPa = ComponiDatiFatturaElettronica(dati, 2);
  t.FatturaPaOk = true;
  t.FE_SemplificataOk = ctx.semplificata;
  t.Tp_0no_1PA_2B2B = dati.RadioButton_UPA6 ? 1 : 2;
  // This test, like those on Cb_TipDoc4 below, compares a position in a list and not a code:
  // reordering the list would change the result. For simplified credit notes the code "TD08" is
  // compared instead.
  t.SplitPaymentOk = dati.Cb_EsigIva5 == 3;
  const QString codiceTipo = CodiceVoce4(VoceLista(
      ctx.semplificata ? VociTipoDocumentoSemplificata() : VociTipoDocumentoOrdinaria(), dati.Cb_TipDoc4));
  t.NotaCreditoOk = !ctx.semplificata ? dati.Cb_TipDoc4 == 3 : codiceTipo == QLatin1String("TD08");
  if (opz.fattureDifferite && !ctx.semplificata && (dati.Cb_TipDoc4 == 14 || dati.Cb_TipDoc4 == 15))
    t.TipoDocForn2 = opz.sottotipoImmediata ? 11 : 10;
  if (t.NotaCreditoOk) {
    // Needs all the rows in place and must be done once, since a second inversion would undo the
    // first.
    InvertiQuantitaNotaCredito(doc.Righe);
    t.NomeDoc = opz.nomeResoTipo;
  } else {
    t.NomeDoc = opz.nomeDocTipo;
  }
  t.RISPOSTE3 = DomandeDoc{};
  // The answers are emptied first, then the full text of the document type is kept as answer 2.
  t.RISPOSTE3[2] = VoceLista(
      ctx.semplificata ? VociTipoDocumentoSemplificata() : VociTipoDocumentoOrdinaria(), dati.Cb_TipDoc4);
}

}  // namespace

QString DataXmlInItaliano(const QString& valore) {
  const QString v = valore.trimmed();
  // Only the position of the dashes is checked, not whether the date exists: "2024-03-05T10:00"
  // gives "05/03/2024". Any other text, an empty one included, comes back trimmed but otherwise
  // unchanged.
  if (v.size() >= 10 && v[4] == QLatin1Char('-') && v[7] == QLatin1Char('-'))
    return v.mid(8, 2) + QLatin1Char('/') + v.mid(5, 2) + QLatin1Char('/') + v.left(4);
  return v;
}

QString NomeNudoFileFE(const QString& percorso) {
  QString nome = QFileInfo(percorso).fileName();
  // Cut at the first dot, not the last, so a signed file such as "X_00001.xml.p7m" loses both
  // extensions.
  const int punto = nome.indexOf(QLatin1Char('.'));
  if (punto >= 0) nome.truncate(punto);
  QString pulito;
  for (const QChar c : nome)
    if (c.isPrint()) pulito += c;
  return pulito;
}

QString ProgressivoDaNomeFile(const QString& nomeNudo) {
  const int trattino = nomeNudo.indexOf(QLatin1Char('_'));
  // The progressive is the text after the first underscore, at most five characters: "ITX_00001"
  // gives "00001".
  QString p = trattino >= 0 ? nomeNudo.mid(trattino + 1, 5).trimmed() : QString();
  bool valido = !p.isEmpty();
  for (const QChar c : p)
    if (!(c.isLetterOrNumber() && c.unicode() < 128)) valido = false;
  // Without an underscore, or with characters other than ASCII letters and digits, the last five
  // characters of the name are taken: "FATTURA" gives "TTURA". A name shorter than five gives an
  // empty result.
  if (!valido) p = nomeNudo.size() > 4 ? nomeNudo.right(5) : QString();
  return p;
}

// Recognises the simplified form from the raw bytes, before any parsing. It looks at the first 16
// lines and at no more than 1500 bytes of each, so a large file costs little; in a file written on
// one line only those first bytes count.
bool FileFatturaSemplificata(const QByteArray& xml) {
  int inizio = 0;
  for (int riga = 0; riga < 16 && inizio < xml.size(); ++riga) {
    int fine = xml.indexOf('\n', inizio);
    if (fine < 0) fine = static_cast<int>(xml.size());
    const QByteArray testo = xml.mid(inizio, std::min(fine - inizio, 1500)).toUpper();
    if (testo.contains("FATTURAELETTRONICASEMPLIFICATA") || testo.contains("FATTURASEMPLIFICATA") ||
        testo.contains(">FSM10<") || testo.contains("\"FSM10\""))
      return true;
    inizio = fine + 1;
  }
  return false;
}

// Finds the counterparty in the registry and writes its internal code to the header. It returns
// true when the party is to be treated as new: no registry, no match, or a match by name whose tax
// data disagree.
bool CercaControparteXml(RecArchivio* registro, Rec_TestFatt2v& t) {
  if (registro == nullptr) return true;
  auto norm = [](const QString& s) { return s.trimmed().toUpper(); };
  const QString piva = norm(t.PartitaIva), cf = norm(t.CodiceFisc), nome = norm(t.DestFattNom1);
  const ELEM* entrambi = nullptr;
  const ELEM* soloPiva = nullptr;
  const ELEM* soloCf = nullptr;
  const ELEM* perNome = nullptr;
  for (const ELEM* e = registro->PE; e != nullptr; e = e->Psucc) {
    const QString p = norm(TestoCampoElementoNum(registro, e, 9));
    const QString c = norm(TestoCampoElementoNum(registro, e, 10));
    // Empty values never match; otherwise a file without a VAT number would find the first
    // registered party that has none.
    const bool pOk = !piva.isEmpty() && p == piva;
    const bool cOk = !cf.isEmpty() && c == cf;
    if (pOk && cOk && entrambi == nullptr) entrambi = e;
    if (pOk && soloPiva == nullptr) soloPiva = e;
    if (cOk && soloCf == nullptr) soloCf = e;
    if (perNome == nullptr && !nome.isEmpty() && norm(TestoCampoElementoNum(registro, e, 1)) == nome)
      perNome = e;
    // Only a match on both codes ends the walk. A match on one is remembered, since a later entry
    // may still match both.
    if (entrambi != nullptr) break;
  }
  // In order of strength: both codes, VAT number alone, tax code alone. The first found wins even
  // if the name differs.
  for (const ELEM* e : {entrambi, soloPiva, soloCf})
    if (e != nullptr) {
      t.NOMECLIFATT = e->CodiceInt;
      return false;
    }
  if (perNome == nullptr) return true;
  t.NOMECLIFATT = perNome->CodiceInt;
  // A value counts as different only if both sides have it: a registered party without a tax code
  // does not conflict with the one in the file. With a conflict the function returns true, but the
  // code found by name stays in the header.
  auto diverso = [&](const QString& letto, int campo) {
    const QString registrato = norm(TestoCampoElementoNum(registro, perNome, campo));
    return !letto.isEmpty() && !registrato.isEmpty() && letto != registrato;
  };
  return diverso(piva, 9) || diverso(cf, 10) || diverso(nome, 1);
}

// The caller sets ctx.semplificata and ctx.nomeFile beforehand. The report of duplicate codes, its
// counter and the withholding flags in ctx are added to and not cleared here, so each file needs a
// fresh context.
bool LeggiFatturaElettronica(const AlberoXmlRicevuto& albero, RecArchivio* registro,
                             const OpzioniLetturaFE& opzioni, Documento& doc,
                             DatiFatturaElettronica& dati, ContestoLetturaFE& ctx) {
  // The header is replaced as a whole, so the internal number is saved and put back. DatiGenerali
  // needs it when the invoice number is not numeric.
  const std::int32_t numDoc = doc.Testata.REC.NumDoc;
  doc.Testata.REC = TestataDocNuova().REC;
  doc.Testata.REC.NumDoc = numDoc;
  doc.Righe.Libera();
  const DatiFatturaElettronica vuoti;
  // Cleared so that nothing read from a previous file remains in fields this one lacks.
  dati = vuoti;
  LeggiDatiFatturaElettronica(QString(), 2, dati);
  ctx.radice = ctx.semplificata ? QStringLiteral("FatturaElettronicaSemplificata,")
                                : QStringLiteral("FatturaElettronica,");
  Lettore l(albero, opzioni, doc, dati, ctx);
  l.Trasmissione();
  l.NomeFile();
  l.Controparte();
  l.TerzoIntermediario();
  l.DatiGenerali();
  if (!ctx.semplificata) {
    l.DatiGeneraliOrdinari();
    l.Riferimenti();
    l.Trasporto();
  }
  dati.CheckBox_2111 = !dati.Ed_21111.isEmpty();
  l.Righe();
  if (!ctx.semplificata) {
    l.Riepilogo();
    l.Pagamenti();
  }
  l.Allegati();
  // Needs the VAT number, tax code and name that Controparte has put in the header.
  ctx.nuovaControparte = CercaControparteXml(registro, doc.Testata.REC);
  l.Chiusura();
  if (ctx.numeroDuplicati > 1)
    MostraMessaggio(QStringLiteral("Controllo Codici Articolo duplicati, elenco duplicati trovati."),
                    QStringLiteral("Vi sono i seguenti codici articolo duplicati in anagrafica:\r\n\r\n") +
                        ctx.reportDuplicati,
                    false);
  else if (ctx.numeroDuplicati == 1)
    Avvisa(QStringLiteral("Vi è un codice duplicato: ") + ctx.reportDuplicati);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The reading counts as successful if the tree has more than ten nodes and the other party has a
  // VAT number or a tax code. On false the document and data have already been overwritten, so the
  // caller must not take them as unchanged.
  return albero.NumeroNodi() > 10 && (!t.PartitaIva.trimmed().isEmpty() || !t.CodiceFisc.trimmed().isEmpty());
}

}  // namespace qo
