# Wraps a JSON file into a script that assigns it to a global, so that pages opened from
# file:// can load the data with a plain <script> element.
#   cmake -DINPUT=in.json -DOUTPUT=out.js -DVARIABLE=Name -P wrap_json.cmake
file(READ "${INPUT}" json)
string(STRIP "${json}" json)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${SOURCE_NAME} at build time. Do not edit.\nvar ${VARIABLE} = ${json};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
