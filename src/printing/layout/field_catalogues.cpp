/*
 * Supplies the names of the numbered fields a print layout can place, section by section, from
 * switches, fixed tables and labels held in settings. The public functions take a row number
 * counted from 1 and, for header, detail and totals, first consult ModoModulo, which either opens
 * the full document list or cuts it down. The document type then changes the wording of some rows
 * or blanks them. Names are put together at each call, so a changed label or category shows at the
 * next one. A row without a field yields "-" or an empty string, depending on the function and the
 * mode.
 */
#include "printing/layout/field_catalogues.h"

#include "documents/store/document_records.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/system_settings.h"
#include "printing/layout/document_layout.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/row_column_labels.h"
#include "registry/windows/categories.h"

namespace qo {

// Shared by the header, detail and totals functions. 0 gives the full lists; 1 shortens header and
// totals but not the detail; 2 leaves just row 2 of the detail and row 15 of the totals. It must
// be set before names are requested, since it is not a parameter of theirs.
int ModoModulo = 0;

namespace {

// Marks a row that the current mode or document type does not use. It differs from the empty
// string that the detail and totals lists return for a row number they have no name for, so a test
// for one does not catch the other.
const QString Trattino = QStringLiteral("-");

QString TraVirgolette(const QString& testo) {
  return QStringLiteral("\"") + testo + QStringLiteral("\"");
}

// Full header list, used when ModoModulo is 0. Among types 1 to 7 only type 5 is not "emesso", so
// it loses the goods recipient rows: type 5, row 5 gives "-", while type 1 gives "Nome Dest.
// Merce". Rows beyond 43 also give "-".
QString TestataModoDocumenti(int tipo, int riga) {
  const bool emesso = tipo == 1 || tipo == 2 || tipo == 3 || tipo == 4 || tipo == 6 || tipo == 7;
  switch (riga) {
    case 1: return QStringLiteral("Nome Destinatario");
    case 2: return QStringLiteral("Cont. Nome Destinatario");
    case 3: return QStringLiteral("Indirizzo Destinatario");
    case 4: return QStringLiteral("CAP/Città/Pr Destinatario");
    case 5: return emesso ? QStringLiteral("Nome Dest. Merce") : Trattino;
    case 6: return emesso ? QStringLiteral("Indirizzo Dest. Merce") : Trattino;
    case 7: return emesso ? QStringLiteral("Città Dest. Merce") : Trattino;
    case 8:
      // Type 4 is tested first because it also falls in the 1 to 7 range of the next line and
      // would otherwise get the general name.
      if (tipo == 4) return QStringLiteral("Tipo ") + NomePreventivo();
      return tipo >= 1 && tipo <= 7 ? QStringLiteral("Tipo Documento") : Trattino;
    case 9:
      // Types go in pairs here, 1 with 5, 2 with 6 and 3 with 7, with 4 on its own. In the date
      // row below, 4 joins 3 and 7 instead.
      switch (tipo) {
        case 1: case 5: return QStringLiteral("Numero Fattura");
        case 2: case 6: return QStringLiteral("Numero Ddt");
        case 3: case 7: return QStringLiteral("Numero riferimento");
        case 4: return QStringLiteral("Numero documento trasferito");
        default: return Trattino;
      }
    case 10:
      switch (tipo) {
        case 1: case 5: return QStringLiteral("Data Fattura");
        case 2: case 6: return QStringLiteral("Data Ddt");
        case 3: case 4: case 7: return QStringLiteral("Data");
        default: return Trattino;
      }
    case 11: return QStringLiteral("Numero progressivo");
    case 12: return QStringLiteral("Legenda codici codifica quantità");
    case 13: return QStringLiteral("Numero Pagina");
    case 14: return QStringLiteral("Scritta * * * SEGUE * * *");
    case 15: return QStringLiteral("Elenco scadenze con importi");
    case 16: return QStringLiteral("Sconto Aggiuntivo");
    case 17: return QStringLiteral("Sconto 1 %");
    case 18: return QStringLiteral("Sconro 2 %");
    case 19: return QStringLiteral("Sconto 3 %");
    // The wording of rows 20 to 26 comes from shared label variables, so a tax row such as 21
    // keeps matching its charge in row 20 when the label changes.
    case 20: return EtichettaTrasporto;
    case 21: return QStringLiteral("IVA ") + EtichettaTrasporto;
    case 22: return EtichettaSpeseVarie;
    case 23: return QStringLiteral("IVA ") + EtichettaSpeseVarie;
    case 24: return EtichettaSpeseBolli;
    case 25: return EtichettaContributi + QStringLiteral(" %");
    case 26: return EtichettaRitenuta + QStringLiteral(" %");
    case 27: return QStringLiteral("Partita IVA");
    case 28: return QStringLiteral("Codice Fiscale");
    case 29:
      return IvaPerCassaOk
                 ? QStringLiteral("Annotazione IVA ") + TraVirgolette(QStringLiteral("per cassa"))
                 : Trattino;
    case 30: return QStringLiteral("Utente che ha inserito il doc.");
    case 31: return QStringLiteral("Trasporto %");
    case 32: return QStringLiteral("CAP Destinatario");
    case 33: return QStringLiteral("Città Destinatario");
    case 34: return QStringLiteral("Provincia Destinatario");
    case 35: return QStringLiteral("Totale Pagine (sull'ultima pag.)");
    case 36:
      // Types 2 and 6 have no date for this row and drop to "-".
      switch (tipo) {
        case 1: case 5: return QStringLiteral("Data di Registrazione");
        case 3: case 7: return QStringLiteral("Data di Consegna");
        case 4: return QStringLiteral("Valido fino al...");
        default: return Trattino;
      }
    case 37:
      return tipo == 1 || tipo == 5 ? QStringLiteral("Data di Competenza") : Trattino;
    case 38: return QStringLiteral("Ultimo Utente che ha modificato il doc.");
    case 39: return NomeTipoCategoria(0);
    case 40: return NomeTipoCategoria(1);
    case 41: return NomeTipoCategoria(2);
    case 42: return QStringLiteral("Elenco solo scadenze");
    case 43: return QStringLiteral("Importo Sconto Aggiuntivo");
    default: return Trattino;
  }
}

// When ColliComeEvaso holds for the type, the text in evaso replaces the whole label and the
// prefix is dropped. Totals row 19 is then "Totale Consegnato", otherwise "Totale Numero "
// followed by the current package label.
QString EtichettaColliCatalogo(int tipo, const QString& prefisso, const QString& evaso) {
  return ColliComeEvaso(tipo) ? evaso : prefisso + EtichettaColli();
}

// Indexed directly by row, with an unused slot 0 and 49 as the last row. The null slots 19, 20 and
// 24 to 28 are rows whose names are composed in TotaliModoDocumenti; removing one would shift
// every later name onto the wrong row.
const char* const NomiTotali[] = {
    nullptr,
    "Aliquota IVA 1", "Totale imponibile 1", "Totale imposta 1",
    "Aliquota IVA 2", "Totale imponibile 2", "Totale imposta 2",
    "Aliquota IVA 3", "Totale imponibile 3", "Totale imposta 3",
    "Aliquota IVA 4", "Totale imponibile 4", "Totale imposta 4",
    "TOTALE imponibile", "TOTALE imposta", "TOTALE documento", "Totale Sconto",
    "Sconto cumulativo %", "Totale IVA esente", nullptr, nullptr, "Totale Lordo",
    "Totale Netto", "Totale Merce", nullptr, nullptr, nullptr, nullptr, nullptr, "Totale Peso",
    "Descrizione IVA 1", "Descrizione IVA 2", "Descrizione IVA 3", "Descrizione IVA 4",
    "Quantità Totale", "Acconti a detrarre", "Totale Omaggio", "Totale con Split Payment",
    "Arrotondamento sul 1° Imp.", "Arrotondamento sul 2° Imp.", "Arrotondamento sul 3° Imp.",
    "Arrotondamento sul 4° Imp.", "Arrotondamento sul tot. doc.", "Totale Netto IVA compresa",
    "Totale doc. senza  IVA esente", "Totale documento in lettere", "Totale Sconto Merce",
    "Tot. da pagare in lettere", "Tot. da pag. parte intera spaziata",
    "Tot. da pag. parte decimale spaziata"};

// Looks in three places in turn: the composed names, the additional columns, then the table. The
// type matters for row 19 alone. Row 0 and rows above 63 come out empty.
QString TotaliModoDocumenti(int tipo, int riga) {
  const QString moneta2 = QStringLiteral(" ") + TraVirgolette(QStringLiteral("Moneta 2"));
  switch (riga) {
    case 19:
      return EtichettaColliCatalogo(tipo, QStringLiteral("Totale Numero "),
                                    QStringLiteral("Totale Consegnato"));
    case 20: return QStringLiteral("Totale in") + moneta2;
    case 24: return QStringLiteral("Tot. imponibile in") + moneta2;
    case 25: return QStringLiteral("Tot.  imposta in") + moneta2;
    case 26: return QStringLiteral("Totale ") + EtichettaContributi;
    case 27: return QStringLiteral("Totale ") + EtichettaRitenuta;
    case 28: return QStringLiteral("Totale con ") + EtichettaRitenuta;
    case 62: return QStringLiteral("Sconto (Imponibile su Lordo) %");
    case 63: return QStringLiteral("Valore Sconto (Lordo-Imponibile)");
    default: break;
  }
  // Twelve rows map to additional columns 1 to 12: row 50 asks for column 1 and row 61 for column
  // 12.
  if (riga >= 50 && riga <= 61)
    return QStringLiteral("Tot. ") + TraVirgolette(NomeColonnaAggOppureC(riga - 49));
  // The upper limit has to follow the table's size, as nothing else ties the two together. The
  // table holds narrow strings with accented letters, hence the UTF-8 conversion.
  if (riga >= 1 && riga <= 49 && NomiTotali[riga]) return QString::fromUtf8(NomiTotali[riga]);
  return QString();
}

// Indexed by row like NomiTotali, but its gaps (48 to 50, 69 and 70) are empty strings rather than
// null. They hold the numbering in place: "Tipo Documento" must stay at 51 and "Pagamento -
// Condizioni" at 71.
const char* const NomiElettronico[] = {
    nullptr,
    "Sog. che Trasmette - Paese", "S.T. - P.IVA/CF", "S.T. - Telefono", "S.T. - Email",
    "Mittente - Paese (IT)", "Mitt - P.IVA", "Mitt - Cod. Fiscale", "Mitt - Regime Fiscale",
    "Mitt - Persona Fisica", "Mitt - Cognome", "Mitt - Nome", "Mitt - Rag. Sociale",
    "Mitt - Indirizzo", "Mitt - Ind. N.", "Mitt - CAP", "Mitt - Comune", "Mitt - Provincia",
    "Mitt - Nazione (IT)", "Mitt - Prov. REA", "Mitt - Num. REA", "Mitt - Capitale Sociale",
    "Mitt - Soci", "Mitt - In Liquidazione", "Mitt - Titolo", "Mitt - Codice EORI",
    "Mitt - Albo Professionale", "Mitt - Prov. Albo", "Mitt - N. Iscrizione Albo",
    "Mitt - Data Iscriz. Albo", "Mitt - Telefono", "Mitt - Fax", "Mitt - Email",
    "Rif. Amministrazione", "P. non Residente - Indirizzo", "P.R. - N.", "P.R. - CAP",
    "P.R. - Comune", "P.R. - Provincia", "P.R. - Nazione", "Rappresentante - Paese",
    "Rapp - P.IVA", "Rapp - Codice Fiscale", "Rapp - Titolo", "Rapp - Codice EORI",
    "Rapp - Cognome", "Rapp - Nome", "Rapp - Rag. Sociale", "", "", "",
    "Tipo Documento", "Imposta di bollo", "Divisa", "Causale 1", "Causale 2", "Causale 3",
    "Rif. Amministrazione 1.2.6", "Cliente - Codice Ufficio", "Cl - Progressivo invio",
    "Cl - Progressivo file", "Cl - N. Invio", "Cl - Titolo Onorifico",
    "Cl - Numero codice EORI", "Cl - Persona Fisica", "Cl - Paese", "Cl - Fattura verso PA",
    "Cl - Fattura verso Privati", "Cl - pec", "", "", "Pagamento - Condizioni",
    "Pag. - riga 1 ", "Pag. - riga 2 ", "Pag. - riga 3 ", "Pag. - riga 4 ", "Pag. - riga 5 ",
    "Dati Ordine/Contr... riga 1", "Dati Ordine/Contr... riga 2", "Dati Ordine/Contr... riga 3",
    "Dati Ordine/Contr... riga 4", "Dati Ordine/Contr... riga 5", "Dati SAL", "Allegati",
    "Tipo Ritenuta d'acconto", "Causale Pagamento della ritenuta", "Tipo Cassa Previdenza",
    "Natura eventuale esenzione IVA", "Riferimento Amministrazione", "Riferimento SDI",
    "Consegna", "Data di Consegna", "Stato del documento"};
// 92 rows plus the unused slot 0. A name added or lost by mistake stops the build here; a
// deliberate change must also move the limit in NomeCampoElettronico.
static_assert(std::size(NomiElettronico) == 93);

}  // namespace

// In any mode but 0 the type is ignored and a short list applies, with names kept at the same row
// numbers as in the full one: page number stays at 13 in both. Rows 2 and 5 are the ones that
// differ between modes 1 and 2.
QString NomeCampoTestata(int tipo, int riga) {
  if (ModoModulo == 0) return TestataModoDocumenti(tipo, riga);
  switch (riga) {
    case 1: return QStringLiteral("Nome");
    case 2: return ModoModulo == 2 ? QStringLiteral("Cont. Nome") : Trattino;
    case 3: return QStringLiteral("Indirizzo");
    case 4: return QStringLiteral("Città");
    case 5: return ModoModulo == 1 ? QStringLiteral("Zona") : QStringLiteral("Importo in lettere");
    case 9: return QStringLiteral("Numero");
    case 10: return QStringLiteral("Data");
    case 13: return QStringLiteral("Numero Pagina");
    case 14: return QStringLiteral("Scritta * * * SEGUE * * *");
    default: return Trattino;
  }
}

// Rows without a name, such as 21 to 26 and 42, return an empty string, whereas mode 2 answers "-"
// for everything except the description.
QString NomeCampoDettaglio(int tipo, int riga) {
  if (ModoModulo == 2 && riga != 2) return Trattino;
  switch (riga) {
    case 1: return QStringLiteral("Codice ") + NomeElementoArticoli();
    case 2: return QStringLiteral("Descrizione ") + NomeElementoArticoli();
    case 3: return QStringLiteral("Quantità");
    case 4: return QStringLiteral("Unità di misura");
    case 5: return QStringLiteral("Prezzo da scontare");
    case 6: return QStringLiteral("Aliquota IVA");
    case 7: return QStringLiteral("Importo da scontare");
    case 8: return QStringLiteral("Prezzo scontato");
    case 9: return QStringLiteral("Importo scontato");
    case 10: return QStringLiteral("Quantità codificata");
    case 11: return QStringLiteral("Sconto 1 %");
    case 12: return QStringLiteral("Sconto 2 %");
    case 13: return QStringLiteral("Sconto 3 %");
    case 14: return QStringLiteral("Sconto effettivo %");
    case 15: return QStringLiteral("Quantità in lettere");
    case 16:
      return EtichettaColliCatalogo(tipo, QStringLiteral("Numero "), QStringLiteral("Consegnato"));
    case 17:
      return QStringLiteral("Importo scontato in ") + TraVirgolette(QStringLiteral("Moneta 2"));
    // This name belongs to the loaded layout, so it changes with the layout file and not with the
    // settings.
    case 18: return ParametriDocumento.CampoAggDettaglio;
    case 19: return QStringLiteral("Sconto diversificato (20+15)");
    case 20: return QStringLiteral("Importo IVA compresa");
    // Category numbers do not follow row order: row 27 takes category 6, then rows 28 to 30 take 3
    // to 5. Categories 0 to 2 are used by the header.
    case 27: return NomeTipoCategoria(6);
    case 28: return NomeTipoCategoria(3);
    case 29: return NomeTipoCategoria(4);
    case 30: return NomeTipoCategoria(5);
    case 31: return QStringLiteral("Annotazioni nel dettaglio");
    case 38: return QStringLiteral("Peso unitario");
    case 39: return QStringLiteral("Peso totale");
    case 40: return QStringLiteral("Spese/CONAI");
    case 41: return QStringLiteral("Progressivo riga");
    case 43: return QStringLiteral("Progressivo Codice");
    case 44:
      return QStringLiteral("Riga ") + TraVirgolette(QStringLiteral("E")) +
             QStringLiteral(" da evidenziare");
    default: break;
  }
  const QString prefisso = QStringLiteral("Colonna aggiuntiva ");
  // The twelve additional columns sit in two blocks because rows 38 to 44 lie between them. Row 32
  // is column 1 and row 37 column 6; row 45 continues with column 7 and row 50 ends with column
  // 12.
  if (riga >= 32 && riga <= 37) return EtichettaColonnaAgg(prefisso, riga - 31);
  if (riga >= 45 && riga <= 50) return EtichettaColonnaAgg(prefisso, riga - 38);
  return QString();
}

// Filters by mode, then hands the surviving row to TotaliModoDocumenti. Mode 1 keeps the overall
// totals and drops the per-rate rows 1 to 12, among others; mode 2 keeps only "TOTALE documento".
QString NomeCampoTotali(int tipo, int riga) {
  if (ModoModulo == 1) {
    const bool tenuta = (riga >= 13 && riga <= 18) || (riga >= 20 && riga <= 22) || riga == 24 ||
                        riga == 25 || (riga >= 43 && riga <= 49);
    if (!tenuta) return Trattino;
  } else if (ModoModulo == 2 && riga != 15) {
    return Trattino;
  }
  return TotaliModoDocumenti(tipo, riga);
}

QString NomeCampoElettronico(int riga) {
  if (riga < 1 || riga > 92) return QString();
  return QString::fromUtf8(NomiElettronico[riga]);
}

// A null archive or a row below 1 gives an empty name without reaching LeggiNomeCampo.
QString NomeCampoArchivio(const RecArchivio* archivio, int riga) {
  if (!archivio || riga < 1) return QString();
  return LeggiNomeCampo(archivio, riga);
}

// Fixed names that depend on neither mode nor type. Rows 18 to 26 and those above 30 have no
// default and return an empty string.
QString NomeDatoAggiuntivoDefault(int riga) {
  switch (riga) {
    case 1: return QStringLiteral("Pagamento");
    case 2: return QStringLiteral("Banca/Annotazioni");
    case 3: return QStringLiteral("Annotazioni");
    case 4: return QStringLiteral("Codice Agente");
    case 5: return QStringLiteral("Codice Sub-Agente");
    case 6: return QStringLiteral("Codice Punto Vendita GDO");
    case 7: return QStringLiteral("Causale trasporto");
    case 8: return QStringLiteral("Trasporto a mezzo");
    case 9: return QStringLiteral("Inizio trasporto");
    case 10: return QStringLiteral("Aspetto dei beni");
    case 11: return QStringLiteral("Porto");
    case 12: return QStringLiteral("N. colli");
    case 13: return QStringLiteral("Vettore Nome");
    case 14: return QStringLiteral("Vettore Indirizzo");
    case 15: return QStringLiteral("Codice ABI");
    case 16: return QStringLiteral("Codice CAB");
    case 17: return QStringLiteral("Codice IBAN");
    case 27: return QStringLiteral("Codice ...");
    case 28: return QStringLiteral("Codice Fornitore GDO");
    case 29: return QStringLiteral("Tracciato Record GDO");
    case 30: return QStringLiteral("Modulo di stampa");
    default: return QString();
  }
}

// Puts the company heading lines in place of the tags [RigaInd1] to [RigaInd8]; tag 1 takes
// element 0 of the array. The closing bracket is part of the search, so [RigaInd12] is not
// mistaken for tag 1. Text without a tag is returned before any copy is edited.
QString SostituisciRigaInd(const QString& testo) {
  if (!testo.contains(QLatin1String("[RigaInd"))) return testo;
  QString risultato = testo;
  for (int i = 1; i <= 8; ++i) {
    const QString tag = QStringLiteral("[RigaInd") + QString::number(i) + QLatin1Char(']');
    // The search runs on the text as already replaced, one occurrence per tag number, so a heading
    // line that itself contains a higher-numbered tag has it expanded in a later round.
    const qsizetype pos = risultato.indexOf(tag);
    if (pos >= 0) risultato.replace(pos, tag.size(), RigheIntestazioneDitta[i - 1]);
  }
  return risultato;
}

namespace stampa {

// The names come entirely from the layout or entirely from the document, never mixed. If the
// layout names only row 3, row 1 returns its empty layout name and not DOMANDE3[1]; the document's
// names serve only when every layout name is empty. A row out of range gives "-".
QString NomeDatoAggiuntivo(const Rec_TestFatt2v& testata, int riga) {
  if (riga < 1 || riga > VociDatiAggiuntivi) return Trattino;
  const TParametriDocumento& p = ParametriDocumento;
  for (int i = 1; i <= VociDatiAggiuntivi; ++i)
    if (!p.NomiDatiAggiuntivi[i].isEmpty()) return p.NomiDatiAggiuntivi[riga];
  return testata.DOMANDE3[riga];
}

}  // namespace stampa

// Returns to the full document lists; calls to the header, detail and totals functions see the
// change at once, as they keep no copy of the mode.
void AzzeraStatoCatalogoCampi() {
  ModoModulo = 0;
}

}  // namespace qo
