// Checks the server's OpenAPI document with a maintained validator
// (@apidevtools/swagger-parser, which holds the OpenAPI 3.1 schema), and
// every answer the test collected against the schema the document gives for
// its route, method and status.
//
//   node check_answers.mjs NODE_MODULES DOCUMENT ANSWERS
//
// ANSWERS is a JSON array of {path, method, status, contentType, body}. The
// exit status is 0 when the document is valid, every answer is documented
// and matches, and every path of the document was asked; 1 otherwise, with
// one line per problem.
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import path from "node:path";

const [modules, documentPath, answersPath] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(modules), "check.js"));
const SwaggerParser = require("@apidevtools/swagger-parser");
const Ajv2020 = require("ajv/dist/2020").default;

const problems = [];
let api;
try {
  // Validated against the OpenAPI 3.1 schema, then every $ref resolved.
  await SwaggerParser.validate(documentPath);
  api = await SwaggerParser.dereference(documentPath);
} catch (error) {
  console.log(`the document is not valid OpenAPI: ${error.message}`);
  process.exit(1);
}
if (!api.openapi.startsWith("3.1.")) problems.push(`the document is OpenAPI ${api.openapi}, not 3.1`);

const ajv = new Ajv2020({ strict: false, allErrors: true });
const answers = JSON.parse(readFileSync(answersPath, "utf8"));
const asked = new Set();
for (const answer of answers) {
  const where = `${answer.method.toUpperCase()} ${answer.path} ${answer.status}`;
  asked.add(answer.path);
  // A method the path does not have is refused with the 405 its GET
  // documents ("a method other than GET, HEAD and OPTIONS").
  const methods = api.paths[answer.path];
  const operation = methods?.[answer.method] ?? (answer.status === 405 ? methods?.get : undefined);
  if (!operation) {
    problems.push(`${where}: no such operation in the document`);
    continue;
  }
  const response = operation.responses[String(answer.status)];
  if (!response) {
    problems.push(`${where}: status not documented`);
    continue;
  }
  if (!response.content) {
    if (answer.body !== "") problems.push(`${where}: a body where the document gives none`);
    continue;
  }
  const type = answer.contentType.split(";")[0].trim();
  const media = response.content[type];
  if (!media) {
    problems.push(`${where}: content type ${type} not documented`);
    continue;
  }
  const check = ajv.compile(media.schema);
  // One JSON value, or JSON Lines where the route draws several.
  const values =
    answer.path === "/api/random" ? answer.body.split("\n").map((line) => JSON.parse(line)) : [JSON.parse(answer.body)];
  for (const value of values)
    if (!check(value)) problems.push(`${where}: ${ajv.errorsText(check.errors)} in ${JSON.stringify(value).slice(0, 200)}`);
}
for (const documented of Object.keys(api.paths))
  if (!asked.has(documented)) problems.push(`${documented}: documented but never asked`);

for (const problem of problems) console.log(problem);
console.log(`${answers.length} answers checked against the document, ${problems.length} problems`);
process.exit(problems.length === 0 ? 0 : 1);
